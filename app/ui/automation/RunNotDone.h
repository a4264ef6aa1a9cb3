#pragma once
// An unattended run that finds another kalvo window running does not hand its work over: it
// says so where its caller looks and ends with its own exit code.
#include <string>

namespace kalvo {

// The text an unattended run leaves when another window runs and nothing was done.
std::string RunNotDoneText();

// Standard error and the event log of the data folder the window uses; the profile list and
// the log are only read and appended to, nothing is created.
void ReportRunNotDone();

}  // namespace kalvo
