#pragma once
// Helpers below the event log report file failures into it; the event log installs itself here
// once it is open, so these helpers need not link it.
#include <functional>
#include <string>

namespace kalvo {

void SetEventLogSink(std::function<void(long docNr, const std::string& text)> sink);
void LogToEventLog(long docNr, const std::string& text);

}  // namespace kalvo
