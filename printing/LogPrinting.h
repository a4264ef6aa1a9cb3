#pragma once
// The event log viewer prints through the page engine: installs the printing way that the log
// viewer calls.
namespace kalvo {

void InstallLogPrinting();

}  // namespace kalvo
