/*
 * Finds files left by interrupted whole-file writes and deletes the old ones. StagedTarget
 * recognizes them by name alone; the caller's predicate, the file type and the age then decide.
 */
#include "core/StagedLeftovers.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files.h"

namespace kalvo {
namespace {

// What StagedFile makes of a target: "." + name + "." + six characters of mkstemp.
constexpr size_t kStagedSuffix = 7;

}  // namespace

std::string StagedTarget(const std::string& name) {
  // The shortest match has nine characters: ".A.a1b2c3" gives "A".
  if (name.size() <= kStagedSuffix + 1 || name[0] != '.' ||
      name[name.size() - kStagedSuffix] != '.')
    return {};
  return name.substr(1, name.size() - 1 - kStagedSuffix);
}

std::vector<std::string> RemoveStaleStagedCopies(
    const std::string& folder, const std::function<bool(const std::string& target)>& takes,
    std::time_t now) {
  std::vector<std::string> removed;
  const std::string dir = folder.empty() ? std::string("./") : EnsureTrailingSlash(folder);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return removed;
  // Names are collected first, so the folder is not changed while it is being read.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    const std::string target = StagedTarget(name);
    if (!target.empty() && takes(target)) names.push_back(name);
  }
  ::closedir(d);
  for (const std::string& name : names) {
    struct stat st;
    // lstat does not follow symbolic links, so a link is skipped whatever it points to.
    if (::lstat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // A file dated after now has a negative age and stays.
    if (now - st.st_mtime >= kStagedFileStaleSeconds && ::unlink((dir + name).c_str()) == 0)
      removed.push_back(name);
  }
  return removed;
}

}  // namespace kalvo
