#include "documents/SideTextSweep.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <iterator>
#include <map>
#include <sys/stat.h>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "documents/SideTexts.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// The IDs one query asks the store for.
constexpr size_t kIdsAskedAtOnce = 500;

struct Staged {
  std::string name;
  std::time_t modified = 0;
};

// The endings of the side text names stored rows read (SMS, e-mail, letter, other texts).
constexpr const char* kStoredEndings[] = {"S.TXT", "E.TXT", "B.TXT", "X.TXT"};
constexpr size_t kEndingLength = 5;

// The record ID of a side text name a stored row reads ("0000042B.TXT"); 0 for any other name.
int SideTextId(const std::string& target) {
  if (target.size() < 7 + kEndingLength) return 0;
  const size_t digits = target.size() - kEndingLength;
  if (std::none_of(std::begin(kStoredEndings), std::end(kStoredEndings),
                   [&](const char* e) { return target.compare(digits, kEndingLength, e) == 0; }))
    return 0;
  long long id = 0;
  for (size_t i = 0; i < digits; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(target[i]))) return 0;
    id = id * 10 + (target[i] - '0');
    if (id > 0x7fffffff) return 0;
  }
  return int(id);
}

// The staged texts of the folder by the name they were to be placed under.
std::map<std::string, std::vector<Staged>> StagedTexts(const std::string& folder) {
  std::map<std::string, std::vector<Staged>> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const std::string target = StagedTarget(name);
    struct stat st;
    if (target.empty() || SideTextId(target) == 0 || ::lstat((folder + name).c_str(), &st) != 0 ||
        !S_ISREG(st.st_mode))
      continue;
    found[target].push_back({name, st.st_mtime});
  }
  ::closedir(dir);
  for (auto& [target, staged] : found)
    std::sort(staged.begin(), staged.end(),
              [](const Staged& a, const Staged& b) { return a.modified > b.modified; });
  return found;
}

}  // namespace

SideTextSweep SweepStagedSideTexts(const std::string& folder,
                                   const std::function<StoredDocumentRow(int)>& storedRow,
                                   std::time_t now) {
  const std::string dir = EnsureTrailingSlash(folder);
  SideTextSweep sweep;
  for (auto& [target, staged] : StagedTexts(dir)) {
    if (!FileExists(dir + target)) {
      const int id = SideTextId(target);
      const StoredDocumentRow row = storedRow(id);
      if (!row.readable) continue;
      // The newest text is the one the last save staged for the row.
      if (row.type && FileNamePart(GetDocumentTextFileName(*row.type, id)) == target &&
          ::rename((dir + staged.front().name).c_str(), (dir + target).c_str()) == 0) {
        sweep.published.push_back(target);
        staged.erase(staged.begin());
      }
    }
    for (const Staged& s : staged)
      if (now - s.modified >= kStagedTextStaleSeconds && ::unlink((dir + s.name).c_str()) == 0)
        sweep.removed.push_back(s.name);
  }
  return sweep;
}

std::vector<std::string> SweepOrphanedSideTexts(
    const std::string& folder,
    const std::function<std::optional<std::map<int, int>>(const std::vector<int>&)>& storedTypes,
    std::time_t now) {
  const std::string dir = EnsureTrailingSlash(folder);
  std::vector<std::pair<int, std::string>> texts;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  while (const dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    if (const int id = SideTextId(name)) texts.emplace_back(id, name);
  }
  ::closedir(d);
  // The store is asked first: most texts are read by their rows, and only the others are looked
  // at on the disk.
  std::vector<std::string> removed;
  for (size_t start = 0; start < texts.size(); start += kIdsAskedAtOnce) {
    const size_t end = std::min(texts.size(), start + kIdsAskedAtOnce);
    std::vector<int> ids;
    for (size_t i = start; i < end; ++i) ids.push_back(texts[i].first);
    const std::optional<std::map<int, int>> types = storedTypes(ids);
    if (!types) return removed;
    for (size_t i = start; i < end; ++i) {
      const auto& [id, name] = texts[i];
      const auto type = types->find(id);
      if (type != types->end() && FileNamePart(GetDocumentTextFileName(type->second, id)) == name)
        continue;
      // A young text may be another workstation's save, between its text and its rows.
      struct stat st;
      if (::lstat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
          now - st.st_mtime < kStagedTextStaleSeconds)
        continue;
      if (::unlink((dir + name).c_str()) == 0) removed.push_back(name);
    }
  }
  return removed;
}

void SweepStagedSideTextsAtStart() {
  const std::time_t now = std::time(nullptr);
  const SideTextSweep sweep =
      SweepStagedSideTexts(Paths().docDataFolder, ReadStoredDocumentRow, now);
  for (const std::string& name : sweep.published)
    LogToEventLog(0, "Text eines gespeicherten Dokuments eingesetzt: " + name);
  for (const std::string& name : sweep.removed)
    LogToEventLog(0, "Text ohne gespeichertes Dokument entfernt: " + name);
  for (const std::string& name :
       SweepOrphanedSideTexts(Paths().docDataFolder, ReadStoredDocumentTypes, now))
    LogToEventLog(0, "Text ohne gespeichertes Dokument entfernt: " + name);
}

}  // namespace kalvo
