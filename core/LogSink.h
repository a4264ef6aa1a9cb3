#pragma once
// Helpers below the event log report file failures into it through the installed
// ProgramServices, so these helpers need not know the log.
#include <string>

namespace kalvo {

void LogToEventLog(long docNr, const std::string& text);

}  // namespace kalvo
