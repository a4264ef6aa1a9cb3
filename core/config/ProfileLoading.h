#pragma once
// Making one profile the active configuration.
#include <string>

#include "core/Tell.h"

namespace kalvo {

inline constexpr const char* kProgramVersion = "10.01a";

// Defaults, then the profile at path, then the value table and the window title. 1 when the
// profile was loaded; 0 when it gave no KEY=VALUE line or could not be read (the defaults stay
// and CurrentConfigPath keeps the previous profile). What the user must read on the way (a
// file the profile names, a value out of range, a profile without settings) is told.
[[nodiscard]] int LoadConfiguration(const std::string& path, const Tell& tell);

// "Kalvento Version: 10.01a; Profil: <name>" (" Serverversion: " in the mail-job server mode),
// the name being the entry ProfileIndex of the profile list.
std::string MainWindowTitle();
void UpdateMainWindowTitle();

}  // namespace kalvo
