#pragma once
// Steps of a profile load that belong to other subjects: the per-profile value table and the
// main window's title. Their owners install themselves here, so the profile reader links neither.
#include <functional>
#include <string>

namespace kalvo {

// Creates (when missing), opens and loads the value table named by Paths().ValueTableName and
// sets the print-set token default; returns 0 when the table could not be opened.
void SetValueTableLoader(std::function<int()> loader);
int RunValueTableLoader();  // 1 when no loader is installed

// Other subjects put their part of the profile defaults back (country table, result and
// selection lists, editor state, the value table's stored values); run, in order of
// registration, by every SetDefaultSettings after the configuration values are reset.
void AddDefaultSettingsStep(std::function<void()> step);
void RunDefaultSettingsSteps();

// Receives the new main window title.
void SetMainWindowTitleSink(std::function<void(const std::string&)> sink);
void SendMainWindowTitle(const std::string& title);

}  // namespace kalvo
