#include "printing/LogPrinting.h"

#include "core/log/LogPrint.h"
#include "printing/CPage.h"
#include "printing/PrinterBackend.h"
#include "printing/TextList.h"

namespace kalvo {

void InstallLogPrinting() {
  SetLogPrinter([](const LogPrintJob& request) {
    std::unique_ptr<PrintJob> job =
        StartPrinterJobByName(request.printerName, request.documentName);
    if (!job) return false;
    {
      // The log is laid out in thousandths of the sheet.
      CPage page(job->PageRectangle(), job->Device(), kMapAnisotropic);
      PrintTextList(&page, request.fontName, request.pointSize, request.lines);
    }
    job->End();
    return true;
  });
}

}  // namespace kalvo
