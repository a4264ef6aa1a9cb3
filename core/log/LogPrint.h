#pragma once
// Printing the lines of the log viewer. The printout goes through the page engine of the
// printing area, which the installed ProgramServices reach; without them the printer counts as
// not opened.
#include <string>
#include <vector>

namespace kalvo {

struct LogPrintJob {
  std::string printerName;  // printer 1 (standard documents)
  std::string documentName = "KalventoLogDatei";
  std::string fontName = "Courier New";
  int pointSize = 7;
  std::vector<std::string> lines;
};

// Opens the named printer and prints the lines (PrintTextList); false when the printer could
// not be opened.
bool PrintLogLines(const LogPrintJob& job);

}  // namespace kalvo
