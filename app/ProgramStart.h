#pragma once
// The program's start apart from its window: the data folder with its write test, the logs and
// the working folders, then the profile. The window runs these in its start-up between its own
// steps; an unattended run without a window runs the same. A step that returns false has noted
// the run's outcome and said why: the program ends.
#include <string>

#include "app/automation/AutomationState.h"
#include "app/editor/EditedDocument.h"

namespace kalvo {

// programFolder: the folder the program runs from, with its start data; updaterSize: the size of
// the update downloader built with this program, which one left in the update folder must have.
[[nodiscard]] bool StartDataFolder(const std::string& programFolder, long long updaterSize,
                                   AutomationRecord& automation);
// The profiles, the start profile loaded, and what the store and the logs need of it; the
// document starts with the profile's lines per item row.
[[nodiscard]] bool StartProfile(AutomationRecord& automation, EditedDocument& document);
// The document's clerk and dispatch way as the profile gives them.
void TakeProfileClerk(EditedDocument& document);
void TakeProfileDispatchWay(EditedDocument& document);

}  // namespace kalvo
