#include "printing/LogPrinting.h"

#include "core/log/LogPrint.h"
#include "printing/CPage.h"
#include "printing/PrinterBackend.h"
#include "printing/TextList.h"

namespace kalvo {

Outcome PrintLogOnPrinter(const LogPrintJob& request) {
  std::unique_ptr<PrintJob> job = StartPrinterJobByName(request.printerName, request.documentName);
  if (!job) return LogPrinterNotOpened(request.printerName);
  TextListPages printed;
  {
    // The log is laid out in thousandths of the sheet.
    CPage page(job->PageRectangle(), job->Device(), kMapAnisotropic);
    printed = PrintTextList(&page, request.fontName, request.pointSize, request.lines);
  }
  // A refused list sends no empty sheet.
  if (printed.pages == 0) {
    job->Abort();
    return printed.refusal;
  }
  return job->End();
}

}  // namespace kalvo
