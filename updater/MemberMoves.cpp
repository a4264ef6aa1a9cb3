/*
 * Merges one folder tree into another by renames that can be taken back. Move first has Plan walk
 * the source and list the steps, then carries them out, parking each replaced file in the aside
 * folder. Until Commit deletes the parked files, Undo or the destructor can run the steps
 * backwards. The aside folder must therefore outlive the object.
 */
#include "updater/MemberMoves.h"

#include <QString>
#include <utility>

#include "updater/UpdateInstall.h"

namespace kalvoupd {
namespace {

namespace fs = std::filesystem;

bool IsProgramName(const fs::path& name) {
  return QString::fromStdString(name.string()).compare(kProgramFileName, Qt::CaseInsensitive) == 0;
}

}  // namespace

MemberMoves::MemberMoves(fs::path from, fs::path to, fs::path aside)
    : m_from(std::move(from)), m_to(std::move(to)), m_aside(std::move(aside)) {}

MemberMoves::~MemberMoves() {
  if (!m_committed) Undo();
}

bool MemberMoves::Plan(const fs::path& from, const fs::path& to, bool top) {
  std::error_code ec;
  for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path name = it->path().filename();
    // Only the top level is skipped: a file of that name in a subfolder moves like the others.
    if (top && IsProgramName(name)) continue;
    const fs::path target = to / name;
    // The status is that of a link itself, so a link to a folder counts as a file here and is not
    // descended into.
    const bool folder = fs::is_directory(it->symlink_status(ec));
    const fs::file_status there = fs::symlink_status(target, ec);
    const bool exists = fs::exists(there);
    // A folder joins a folder of its name; a file takes the place of a file. A folder where a
    // file is, or a file where a folder is, cannot be put in place whole.
    if (folder && exists) {
      if (!fs::is_directory(there) || !Plan(it->path(), target, false)) {
        // A nested call may have named the exact entry already; the outer folder must not
        // overwrite it.
        if (m_blocker.empty()) m_blocker = target.lexically_relative(m_to).string();
        return false;
      }
      continue;
    }
    if (!folder && exists && fs::is_directory(there)) {
      m_blocker = target.lexically_relative(m_to).string();
      return false;
    }
    // A folder the target lacks becomes a single step: one rename takes it with all its contents.
    m_steps.push_back({it->path(), target, exists, std::nullopt, false});
  }
  if (ec) m_blocker = from.lexically_relative(m_from).string();
  return !ec;
}

bool MemberMoves::Move() {
  if (!Plan(m_from, m_to, true)) {
    m_steps.clear();
    return false;
  }
  std::error_code ec;
  int kept = 0;
  for (Step& s : m_steps) {
    if (s.replaces) {
      // Numbers keep files of the same name apart: a/x and b/x wait as 1 and 2.
      fs::path keep = m_aside / std::to_string(++kept);
      fs::rename(s.to, keep, ec);
      if (!ec) s.kept = keep;
    }
    if (!ec) fs::rename(s.from, s.to, ec);
    if (ec) {
      m_blocker = s.to.lexically_relative(m_to).string();
      Undo();
      return false;
    }
    s.moved = true;
  }
  return true;
}

void MemberMoves::Undo() {
  std::error_code ec;
  // Last step first, and within a step the new file leaves before the kept one returns to its
  // name.
  for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
    if (it->moved) fs::rename(it->to, it->from, ec);
    if (it->kept) fs::rename(*it->kept, it->to, ec);
    it->moved = false;
    it->kept.reset();
  }
  m_steps.clear();
}

void MemberMoves::Commit() {
  m_committed = true;
  std::error_code ec;
  for (const Step& s : m_steps)
    if (s.kept) fs::remove(*s.kept, ec);
  m_steps.clear();
}

}  // namespace kalvoupd
