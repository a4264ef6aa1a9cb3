#pragma once
// The event log viewer's lines through the page engine, on the job's printer.
#include "core/Outcome.h"

namespace kalvo {

struct LogPrintJob;

// Why the lines were not printed, for the viewer to show: the printer could not be opened, the
// frame makes no region (nothing reaches the printer then), or the printer did not take the job.
Outcome PrintLogOnPrinter(const LogPrintJob& job);

}  // namespace kalvo
