#include "printing/cups/CupsPrinterBackend.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <utility>
#include <vector>

#include "printing/cups/CupsConnection.h"

namespace kalvo {
namespace {

// Device pixels of a job when its options name no resolution.
constexpr int kResolution = 600;

// The job's options as CUPS reads them. The sheet is named as CUPS knows it; the document is
// drawn on the whole sheet, so CUPS must neither scale nor move it.
std::vector<std::pair<std::string, std::string>> JobOptions(const PrinterOptions& o,
                                                            bool twoSided) {
  std::vector<std::pair<std::string, std::string>> options;
  const QPageSize size = PrinterPageLayout(o).pageSize();
  if (size.id() == QPageSize::Custom) {
    char media[64];
    std::snprintf(media, sizeof media, "Custom.%.1fx%.1fmm", o.paperWidthMm, o.paperHeightMm);
    options.emplace_back("media", media);
  } else {
    options.emplace_back("media", size.key().toStdString());
  }
  options.emplace_back("print-scaling", "none");
  options.emplace_back("copies", std::to_string(o.copies));
  if (o.copies > 1) options.emplace_back("collate", o.collate ? "true" : "false");
  // A printer that prints one side only would be asked for something it cannot do.
  const bool duplex = twoSided && (o.duplex == 2 || o.duplex == 3);
  options.emplace_back("sides", !duplex         ? "one-sided"
                                : o.duplex == 2 ? "two-sided-long-edge"
                                                : "two-sided-short-edge");
  if (o.orientation == 2) options.emplace_back("landscape", "");
  options.emplace_back("print-color-mode", o.color == 1 ? "monochrome" : "color");
  return options;
}

// The job is drawn into a PDF in memory and handed to CUPS only when it is finished: a job the
// program drops never reaches the printer, and one CUPS does not take in full is no print.
class CupsJob : public PrintJob {
 public:
  CupsJob(const std::string& queue, const PrinterOptions& options, const std::string& name)
      : PrintJob(queue, name), m_options(options), m_writer(&m_buffer) {
    m_writer.setPageLayout(PrinterPageLayout(options));
    m_writer.setResolution(options.resolution > 0 ? options.resolution : kResolution);
    m_writer.setTitle(QString::fromStdString(name));
    m_writer.setCreator("Kalvento");
  }
  ~CupsJob() override { Close(); }
  bool Begin(const PrinterFacts& facts) {
    if (!m_buffer.open(QIODevice::WriteOnly) || !m_painter.begin(&m_writer)) return false;
    m_twoSided = facts.twoSided;
    Attach(m_painter, m_options, facts);
    return true;
  }

 protected:
  bool Finish(std::string& error) override { return Submit(false, error); }
  void Cancel() override {
    if (m_painter.isActive()) m_painter.end();
    m_buffer.close();
    m_buffer.setData(QByteArray());
  }
  bool FinishHeld(std::string& error) override { return Submit(true, error); }
  bool ReleaseHeld(std::string& error) override { return ReleaseCupsJob(m_id, error); }
  void CancelHeld() override { CancelCupsJob(QueueName(), m_id); }

 private:
  bool Submit(bool held, std::string& error) {
    if (!m_painter.isActive() || !m_painter.end()) {
      error = "Das Dokument konnte nicht aufbereitet werden.";
      return false;
    }
    m_buffer.close();
    m_id = SubmitToCups(QueueName(), DocumentName(), m_buffer.data().toStdString(),
                        JobOptions(m_options, m_twoSided), held, error);
    return m_id != 0;
  }

  PrinterOptions m_options;
  int m_id = 0;  // CUPS' job, once it took the document
  QBuffer m_buffer;
  QPdfWriter m_writer;
  QPainter m_painter;
  bool m_twoSided = true;
};

}  // namespace

void CupsPrinterBackend::Note(std::string problem) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_problem = std::move(problem);
}

std::string CupsPrinterBackend::ServiceProblem() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_problem;
}

std::string CupsPrinterBackend::DefaultPrinterName() {
  CupsPrinterList list = AskCupsForPrinters();
  Note(CupsServiceText(list.service));
  return list.defaultName;
}

std::vector<std::string> CupsPrinterBackend::PrinterNames() {
  CupsPrinterList list = AskCupsForPrinters();
  Note(CupsServiceText(list.service));
  return list.names;
}

std::unique_ptr<PrintJob> CupsPrinterBackend::StartJob(const std::string& queue,
                                                       const PrinterOptions& options,
                                                       const std::string& documentName) {
  // A name CUPS does not know would quietly print on the default printer.
  if (queue.empty()) return nullptr;
  CupsFacts answer = AskCupsForFacts(queue, options);
  Note(CupsServiceText(answer.service));
  if (!answer.facts) return nullptr;
  auto job = std::make_unique<CupsJob>(queue, options, documentName);
  if (!job->Begin(*answer.facts)) return nullptr;
  return job;
}

}  // namespace kalvo
