#pragma once
// A printer backend without printers: every job becomes a PDF file named after the job in one
// folder, and a journal says which printer got which job. Tests and unattended runs use it, so
// every output can be read back with pdfinfo and pdftotext.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "printing/PrinterBackend.h"

namespace kalvo {

struct PrintedJob {
  std::string queue;
  std::string documentName;
  std::string path;  // the PDF written
  PrinterOptions options;
  int pages = 0;  // sheets ended, at least 1
  bool ended = false;
  bool aborted = false;  // kept out of Jobs()
};

class PdfFilePrinterBackend : public PrinterBackend {
 public:
  // folder with trailing "/"; printers: the queues that exist (the first is the default).
  PdfFilePrinterBackend(std::string folder, std::vector<std::string> printers);

  std::string DefaultPrinterName() override;
  std::vector<std::string> PrinterNames() override;
  std::unique_ptr<PrintJob> StartJob(const std::string& queue, const PrinterOptions& options,
                                     const std::string& documentName) override;

  void SetPrinters(std::vector<std::string> printers);
  // What a printer tells of itself; without this a printer prints the whole sheet on both sides.
  void SetFacts(const std::string& queue, PrinterFacts facts);
  std::vector<PrintedJob> Jobs() const;
  // Jobs are written at this resolution (dots per inch) unless their options ask for another.
  static constexpr int kResolution = 600;

 private:
  friend class PdfFileJob;
  void Record(size_t index, int pages);
  void Drop(size_t index);  // an aborted job leaves no file and no entry

  std::string m_folder;
  mutable std::mutex m_mutex;
  std::vector<std::string> m_printers;
  std::map<std::string, PrinterFacts> m_facts;
  std::vector<PrintedJob> m_jobs;
};

}  // namespace kalvo
