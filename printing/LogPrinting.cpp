#include "printing/LogPrinting.h"

#include "core/log/LogPrint.h"
#include "printing/CPage.h"
#include "printing/PrinterBackend.h"
#include "printing/TextList.h"

namespace kalvo {

bool PrintLogOnPrinter(const LogPrintJob& request) {
  std::unique_ptr<PrintJob> job = StartPrinterJobByName(request.printerName, request.documentName);
  if (!job) return false;
  int pages = 0;
  {
    // The log is laid out in thousandths of the sheet.
    CPage page(job->PageRectangle(), job->Device(), kMapAnisotropic);
    pages = PrintTextList(&page, request.fontName, request.pointSize, request.lines);
  }
  // A refused list sends no empty sheet.
  if (pages == 0) {
    job->Abort();
    return true;
  }
  job->End();
  return true;
}

}  // namespace kalvo
