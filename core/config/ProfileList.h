#pragma once
// The profile list kalvo.cfg: one "name=path" line per profile, in the data folder.
#include <string>
#include <vector>

#include "core/Tell.h"

namespace kalvo {

// The profiles of the start-up, in list order (ProfileNames[i] belongs to ProfilePaths[i]).
struct ProfileList {
  std::vector<std::string> profileNames;
  std::vector<std::string> profilePaths;
};
ProfileList& Profiles();

inline constexpr const char* kProfileListFile = "kalvo.cfg";
inline constexpr int kFirstProfileCommand = 40001;  // menu commands 40001.. load profile 0..

// Flat name, path, name, path, ... in file order (duplicates kept). With a -K path the list is
// that path twice and the result 0 without reading the file; otherwise the number of profiles
// read from kalvo.cfg in the current folder (a missing file is told).
int ListConfigurations(std::vector<std::string>& list, const Tell& tell);

// ListConfigurations into Profiles(); the number of profiles.
int FillProfileList(const Tell& tell);

// The menu entries of the profiles: "Lade Konfiguration &<name>" with their command ids.
struct ProfileMenuEntry {
  int commandId;
  std::string text;
};
std::vector<ProfileMenuEntry> ProfileMenuEntries();

// Start-up: fills the profile list and loads the profile of -K (its number, or the path that
// forms the whole list; default the first). 0 when it cannot be loaded; a number outside the
// list is told. The caller ends the program then.
[[nodiscard]] int LoadStartupProfile(const Tell& tell);

// Mail-job server with an account number: the account's standard.cfg becomes the whole list
// and is loaded; 0 when it cannot be loaded.
[[nodiscard]] int LoadAccountProfile(int account, const Tell& tell);

}  // namespace kalvo
