#pragma once
// Steps of a profile load that belong to other subjects: the per-profile value table, the other
// subjects' defaults and the main window's title. The installed ProgramServices take them, so
// the profile reader links none of them.
#include <string>

#include "core/Tell.h"

namespace kalvo {

// Creates (when missing), opens and loads the value table named by Paths().ValueTableName and
// sets the print-set token default; returns 0 when the table could not be opened (1 when no
// services take it). What the load finds on the way is told through the hook.
[[nodiscard]] int RunValueTableLoader(const Tell& tell);

// Other subjects put their part of the profile defaults back (country table, result and
// selection lists); run by every SetDefaultSettings after the configuration values are reset.
void RunDefaultSettingsSteps();

// Hands the new main window title on.
void SendMainWindowTitle(const std::string& title);

}  // namespace kalvo
