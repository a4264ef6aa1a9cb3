#pragma once
// Jobs on the system's printers: a QPrinter on the CUPS queue, at the printer's resolution.
#include "printing/PrinterBackend.h"

namespace kalvo {

class CupsPrinterBackend : public PrinterBackend {
 public:
  std::string DefaultPrinterName() override;
  std::vector<std::string> PrinterNames() override;
  std::unique_ptr<PrintJob> StartJob(const std::string& queue, const PrinterOptions& options,
                                     const std::string& documentName) override;
};

}  // namespace kalvo
