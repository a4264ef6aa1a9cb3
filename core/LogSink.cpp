/*
 * Passes each log entry on to the installed program services.
 */
#include "core/LogSink.h"

#include "core/ProgramServices.h"

namespace kalvo {

void LogToEventLog(long docNr, const std::string& text) { Services().LogToEventLog(docNr, text); }

}  // namespace kalvo
