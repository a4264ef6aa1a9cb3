#pragma once
// Printing the lines of the log viewer. The printout goes through the page engine of the
// printing area, which installs itself here; until it does, the printer counts as not opened.
#include <functional>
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
void SetLogPrinter(std::function<bool(const LogPrintJob&)> printer);
bool PrintLogLines(const LogPrintJob& job);

}  // namespace kalvo
