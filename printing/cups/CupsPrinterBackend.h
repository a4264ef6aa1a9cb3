#pragma once
// Jobs on the system's printers: a QPrinter on the CUPS queue, at the printer's resolution.
#include <mutex>

#include "printing/PrinterBackend.h"

namespace kalvo {

class CupsPrinterBackend : public PrinterBackend {
 public:
  std::string DefaultPrinterName() override;
  std::vector<std::string> PrinterNames() override;
  std::unique_ptr<PrintJob> StartJob(const std::string& queue, const PrinterOptions& options,
                                     const std::string& documentName) override;
  std::string ServiceProblem() override;

 private:
  void Note(std::string problem);
  std::mutex m_mutex;
  std::string m_problem;
};

}  // namespace kalvo
