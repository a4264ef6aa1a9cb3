#include "core/log/LogPrint.h"

namespace kalvo {
namespace {
std::function<bool(const LogPrintJob&)> g_printer;
}  // namespace

void SetLogPrinter(std::function<bool(const LogPrintJob&)> printer) {
  g_printer = std::move(printer);
}

bool PrintLogLines(const LogPrintJob& job) { return g_printer ? g_printer(job) : false; }

}  // namespace kalvo
