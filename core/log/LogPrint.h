#pragma once
// Printing the lines of the log viewer. The printout goes through the page engine of the
// printing area, which the installed ProgramServices reach; without them the printer counts as
// not opened.
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

struct LogPrintJob {
  std::string printerName;  // printer 1 (standard documents)
  std::string documentName = "KalventoLogDatei";
  std::string fontName = "Courier New";
  int pointSize = 7;
  std::vector<std::string> lines;
};

// Opens the named printer and prints the lines (PrintTextList). The failure, for the viewer to
// show: the printer not opened, a frame that makes no region, a job the printer did not take.
Outcome PrintLogLines(const LogPrintJob& job);
// What the viewer says of a printer that could not be opened.
Outcome LogPrinterNotOpened(const std::string& printerName);

}  // namespace kalvo
