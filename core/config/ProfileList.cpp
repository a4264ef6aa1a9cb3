/*
 * Turns the profile list into shared state and loads a profile. ListConfigurations yields flat
 * name and path pairs, FillProfileList splits them into the two parallel vectors of Profiles(),
 * and the menu entries and the start-up loader read those. The list therefore has to be filled
 * before ProfileMenuEntries is called, and again after the path argument changes.
 */
#include "core/config/ProfileList.h"

#include <cstdio>

#include "core/CustomerFiles.h"
#include "core/FileHelpers.h"
#include "core/Options.h"
#include "core/config/ProfileLoading.h"
#include "core/config/TextFileLines.h"

namespace kalvo {
int ListConfigurations(std::vector<std::string>& list, const Tell& tell) {
  list.clear();
  const std::string& argument = Options().profilePathArgument;
  if (!argument.empty()) {
    list.push_back(argument);
    list.push_back(argument);
    // The 0 counts lines read from the file, not entries; FillProfileList still returns 1 here, as
    // it counts the stored paths.
    return 0;
  }
  std::vector<std::string> lines;
  // A list that cannot be read has been told, and holds no profile.
  static_cast<void>(ReadTextFileLines(kProfileListFile, lines, tell));
  int count = 0;
  std::vector<std::string> groups;
  for (const auto& line : lines) {
    if (MatchPattern(line, "(.*)=(.*)", groups) < 2) continue;
    ++count;
    list.push_back(groups[0]);
    list.push_back(groups[1]);
  }
  return count;
}

int FillProfileList(const Tell& tell) {
  std::vector<std::string> list;
  ListConfigurations(list, tell);
  ProfileList& p = Profiles();
  p.profileNames.clear();
  p.profilePaths.clear();
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    p.profileNames.push_back(list[i]);
    p.profilePaths.push_back(list[i + 1]);
  }
  return int(p.profilePaths.size());
}

std::vector<ProfileMenuEntry> ProfileMenuEntries() {
  std::vector<ProfileMenuEntry> entries;
  const auto& names = Profiles().profileNames;
  for (size_t i = 0; i < names.size(); ++i)
    entries.push_back({kFirstProfileCommand + int(i), "Lade Konfiguration &" + names[i]});
  return entries;
}

int LoadStartupProfile(const Tell& tell) {
  // Has to come first: kProfileListFile is a bare file name, opened in the current folder.
  ChangeToDataFolder();
  FillProfileList(tell);
  int index = Options().profileIndex;
  const auto& paths = Profiles().profilePaths;
  if (index < 0 || size_t(index) >= paths.size()) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Die Konfiguration Nummer %d ist in der Konfigurationsliste '%s' nicht "
                  "vorhanden!",
                  index, kProfileListFile);
    tell(text);
    return 0;
  }
  return LoadConfiguration(paths[size_t(index)], tell);
}

int LoadAccountProfile(int account, const Tell& tell) {
  // Set before FillProfileList, which reads the argument through ListConfigurations; index 0 is
  // then the single entry, with the path itself as its name.
  Options().profilePathArgument = AccountFolder(account) + "standard.cfg";
  Options().profileIndex = 0;
  FillProfileList(tell);
  return LoadConfiguration(Options().profilePathArgument, tell);
}

}  // namespace kalvo
