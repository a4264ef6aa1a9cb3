#pragma once
// The event log viewer's lines through the page engine, on the job's printer.
namespace kalvo {

struct LogPrintJob;

// False when the printer could not be opened.
bool PrintLogOnPrinter(const LogPrintJob& job);

}  // namespace kalvo
