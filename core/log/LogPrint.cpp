/*
 * Hands the viewer's lines to the installed services and words the failure of a printer that did
 * not open.
 */
#include "core/log/LogPrint.h"

#include <cstdio>

#include "core/ProgramServices.h"

namespace kalvo {

Outcome PrintLogLines(const LogPrintJob& job) { return Services().PrintLogLines(job); }

Outcome LogPrinterNotOpened(const std::string& printerName) {
  char buf[1024];
  // A very long printer name is cut to fit the buffer.
  std::snprintf(
      buf, sizeof buf,
      "Der vorkonfigurierte Drucker '%s' konnte nicht geöffnet werden!\nBitte selektieren "
      "Sie unter Datei->Druckereinstellungen Ihren 1.Drucker",
      printerName.c_str());
  return Outcome::Failed(FailureKind::Device, buf);
}

}  // namespace kalvo
