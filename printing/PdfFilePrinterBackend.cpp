/*
 * Turns each print job into a PDF file and a journal entry. StartJob reserves the file name and
 * the entry under the mutex; the job then paints into the file and reports back through the
 * entry's index, with a page count when it finishes or for removal when it is cancelled. Aborted
 * entries are flagged, not erased, so that the indexes held by other jobs stay valid. Jobs keep a
 * reference to the backend, which must outlive them.
 */
#include "printing/PdfFilePrinterBackend.h"

#include <unistd.h>

#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace kalvo {

class PdfFileJob : public PrintJob {
 public:
  PdfFileJob(PdfFilePrinterBackend& backend, size_t index, const PrintedJob& job)
      : PrintJob(job.queue, job.documentName), m_backend(backend), m_index(index) {
    m_writer = std::make_unique<QPdfWriter>(QString::fromStdString(job.path));
    m_writer->setPageLayout(PrinterPageLayout(job.options));
    m_writer->setResolution(job.options.resolution > 0 ? job.options.resolution
                                                       : PdfFilePrinterBackend::kResolution);
    // pdfinfo shows the document name as title and the printer as creator.
    m_writer->setTitle(QString::fromStdString(job.documentName));
    m_writer->setCreator(QString::fromStdString(job.queue));
  }
  // Closing belongs here: once the base destructor runs, painter and writer are gone and virtual
  // calls no longer reach Finish or Cancel.
  ~PdfFileJob() override { Close(); }
  // False when the file cannot be opened (no folder, a name too long): the job is then dropped.
  bool Begin(const PrinterOptions& options, const PrinterFacts& facts) {
    if (!m_painter.begin(m_writer.get())) {
      Abort();
      return false;
    }
    Attach(m_painter, options, facts);
    return true;
  }

 protected:
  bool Finish(std::string& error) override {
    int pages = Device().PagesEnded();
    bool ok = m_painter.isActive() && m_painter.end();
    if (!ok) {
      error = "Die Datei des Auftrags konnte nicht geschrieben werden.";
      return false;
    }
    // A job that ended no page is recorded with 1, as the PDF has its first page from the start.
    m_backend.Record(m_index, std::max(pages, 1));
    return true;
  }
  // The painter must end before its device is destroyed, and the writer goes before Drop removes
  // the file, so nothing writes to it afterwards.
  void Cancel() override {
    if (m_painter.isActive()) m_painter.end();
    m_writer.reset();
    m_backend.Drop(m_index);
  }
  // The file is written as the job is held; a withdrawn job leaves none.
  void CancelHeld() override { m_backend.Drop(m_index); }

 private:
  PdfFilePrinterBackend& m_backend;
  size_t m_index;
  std::unique_ptr<QPdfWriter> m_writer;
  QPainter m_painter;
};

PdfFilePrinterBackend::PdfFilePrinterBackend(std::string folder, std::vector<std::string> printers)
    : m_folder(std::move(folder)), m_printers(std::move(printers)) {}

std::string PdfFilePrinterBackend::DefaultPrinterName() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_printers.empty() ? std::string() : m_printers.front();
}

std::vector<std::string> PdfFilePrinterBackend::PrinterNames() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_printers;
}

void PdfFilePrinterBackend::SetPrinters(std::vector<std::string> printers) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_printers = std::move(printers);
}

// Positions in the result are not the indexes jobs hold: with entry 1 of three aborted, the second
// element is entry 2.
std::vector<PrintedJob> PdfFilePrinterBackend::Jobs() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  std::vector<PrintedJob> jobs;
  for (const PrintedJob& j : m_jobs)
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
    // The lock ends with this block, before the job exists, because Record and Drop take the same
    // non-recursive mutex.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::find(m_printers.begin(), m_printers.end(), queue) == m_printers.end()) return nullptr;
    if (auto it = m_facts.find(queue); it != m_facts.end()) facts = it->second;
    // The job's name makes the file name; a name used before gets a number.
    std::string base;
    for (char c : documentName.empty() ? std::string("Kalvento") : documentName)
      base += (c == '/' || c == '\0') ? '_' : c;
    std::string path = m_folder + base + ".pdf";
    // Three live jobs called Liste get Liste.pdf, Liste_2.pdf and Liste_3.pdf; the name of an
    // aborted job is free again.
    for (int n = 2; std::any_of(m_jobs.begin(), m_jobs.end(),
                                [&](const PrintedJob& j) { return j.path == path && !j.aborted; });
         ++n)
      path = m_folder + base + "_" + std::to_string(n) + ".pdf";
    job = PrintedJob{queue, documentName, path, options, 0, false, false};
    m_jobs.push_back(job);
    index = m_jobs.size() - 1;
  }
  auto printJob = std::make_unique<PdfFileJob>(*this, index, job);
  if (!printJob->Begin(options, facts)) return nullptr;
  return printJob;
}

void PdfFilePrinterBackend::SetFacts(const std::string& queue, PrinterFacts facts) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_facts[queue] = facts;
}

void PdfFilePrinterBackend::Drop(size_t index) {
  // Removal and flag share one lock, so StartJob cannot give the name out again while the old file
  // is still to be removed.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index >= m_jobs.size()) return;
  ::unlink(m_jobs[index].path.c_str());
  m_jobs[index].aborted = true;
}

void PdfFilePrinterBackend::Record(size_t index, int pages) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (index < m_jobs.size()) {
    m_jobs[index].pages = pages;
    m_jobs[index].ended = true;
  }
}

}  // namespace kalvo
