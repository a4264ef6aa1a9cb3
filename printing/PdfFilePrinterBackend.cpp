#include "printing/PdfFilePrinterBackend.h"

#include <unistd.h>

#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace kalvo {

class PdfFileJob : public PrintJob {
 public:
  PdfFileJob(PdfFilePrinterBackend& backend, size_t index, const PrintedJob& job)
      : PrintJob(job.queue, job.documentName), backend_(backend), index_(index) {
    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(job.path));
    writer_->setPageLayout(PrinterPageLayout(job.options));
    writer_->setResolution(job.options.Resolution > 0 ? job.options.Resolution
                                                      : PdfFilePrinterBackend::kResolution);
    // pdfinfo shows the document name as title and the printer as creator.
    writer_->setTitle(QString::fromStdString(job.documentName));
    writer_->setCreator(QString::fromStdString(job.queue));
  }
  ~PdfFileJob() override { Close(); }
  // False when the file cannot be opened (no folder, a name too long): the job is then dropped.
  bool Begin(const PrinterOptions& options, const PrinterFacts& facts) {
    if (!painter_.begin(writer_.get())) {
      Abort();
      return false;
    }
    Attach(painter_, options, facts);
    return true;
  }

 protected:
  bool Finish(std::string& error) override {
    int pages = Device().PagesEnded();
    bool ok = painter_.isActive() && painter_.end();
    if (!ok) {
      error = "Die Datei des Auftrags konnte nicht geschrieben werden.";
      return false;
    }
    backend_.Record(index_, std::max(pages, 1));
    return true;
  }
  void Cancel() override {
    if (painter_.isActive()) painter_.end();
    writer_.reset();
    backend_.Drop(index_);
  }
  // The file is written as the job is held; a withdrawn job leaves none.
  void CancelHeld() override { backend_.Drop(index_); }

 private:
  PdfFilePrinterBackend& backend_;
  size_t index_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
};

PdfFilePrinterBackend::PdfFilePrinterBackend(std::string folder, std::vector<std::string> printers)
    : folder_(std::move(folder)), printers_(std::move(printers)) {}

std::string PdfFilePrinterBackend::DefaultPrinterName() {
  std::lock_guard<std::mutex> lock(mutex_);
  return printers_.empty() ? std::string() : printers_.front();
}

std::vector<std::string> PdfFilePrinterBackend::PrinterNames() {
  std::lock_guard<std::mutex> lock(mutex_);
  return printers_;
}

void PdfFilePrinterBackend::SetPrinters(std::vector<std::string> printers) {
  std::lock_guard<std::mutex> lock(mutex_);
  printers_ = std::move(printers);
}

std::vector<PrintedJob> PdfFilePrinterBackend::Jobs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<PrintedJob> jobs;
  for (const PrintedJob& j : jobs_)
    if (!j.aborted) jobs.push_back(j);
  return jobs;
}

std::unique_ptr<PrintJob> PdfFilePrinterBackend::StartJob(const std::string& queue,
                                                          const PrinterOptions& options,
                                                          const std::string& documentName) {
  PrintedJob job;
  PrinterFacts facts;
  size_t index = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (std::find(printers_.begin(), printers_.end(), queue) == printers_.end()) return nullptr;
    if (auto it = facts_.find(queue); it != facts_.end()) facts = it->second;
    // The job's name makes the file name; a name used before gets a number.
    std::string base;
    for (char c : documentName.empty() ? std::string("Kalvento") : documentName)
      base += (c == '/' || c == '\0') ? '_' : c;
    std::string path = folder_ + base + ".pdf";
    for (int n = 2; std::any_of(jobs_.begin(), jobs_.end(),
                                [&](const PrintedJob& j) { return j.path == path && !j.aborted; });
         ++n)
      path = folder_ + base + "_" + std::to_string(n) + ".pdf";
    job = PrintedJob{queue, documentName, path, options, 0, false, false};
    jobs_.push_back(job);
    index = jobs_.size() - 1;
  }
  auto printJob = std::make_unique<PdfFileJob>(*this, index, job);
  if (!printJob->Begin(options, facts)) return nullptr;
  return printJob;
}

void PdfFilePrinterBackend::SetFacts(const std::string& queue, PrinterFacts facts) {
  std::lock_guard<std::mutex> lock(mutex_);
  facts_[queue] = facts;
}

void PdfFilePrinterBackend::Drop(size_t index) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index >= jobs_.size()) return;
  ::unlink(jobs_[index].path.c_str());
  jobs_[index].aborted = true;
}

void PdfFilePrinterBackend::Record(size_t index, int pages) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index < jobs_.size()) {
    jobs_[index].pages = pages;
    jobs_[index].ended = true;
  }
}

}  // namespace kalvo
