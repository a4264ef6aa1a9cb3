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
    std::snprintf(media, sizeof media, "Custom.%.1fx%.1fmm", o.PaperWidthMm, o.PaperHeightMm);
    options.emplace_back("media", media);
  } else {
    options.emplace_back("media", size.key().toStdString());
  }
  options.emplace_back("print-scaling", "none");
  options.emplace_back("copies", std::to_string(o.Copies));
  if (o.Copies > 1) options.emplace_back("collate", o.Collate ? "true" : "false");
  // A printer that prints one side only would be asked for something it cannot do.
  const bool duplex = twoSided && (o.Duplex == 2 || o.Duplex == 3);
  options.emplace_back("sides", !duplex        ? "one-sided"
                                : o.Duplex == 2 ? "two-sided-long-edge"
                                                : "two-sided-short-edge");
  if (o.Orientation == 2) options.emplace_back("landscape", "");
  options.emplace_back("print-color-mode", o.Color == 1 ? "monochrome" : "color");
  return options;
}

// The job is drawn into a PDF in memory and handed to CUPS only when it is finished: a job the
// program drops never reaches the printer, and one CUPS does not take in full is no print.
class CupsJob : public PrintJob {
 public:
  CupsJob(const std::string& queue, const PrinterOptions& options, const std::string& name)
      : PrintJob(queue, name), options_(options), writer_(&buffer_) {
    writer_.setPageLayout(PrinterPageLayout(options));
    writer_.setResolution(options.Resolution > 0 ? options.Resolution : kResolution);
    writer_.setTitle(QString::fromStdString(name));
    writer_.setCreator("Kalvento");
  }
  ~CupsJob() override { Close(); }
  bool Begin(const PrinterFacts& facts) {
    if (!buffer_.open(QIODevice::WriteOnly) || !painter_.begin(&writer_)) return false;
    twoSided_ = facts.twoSided;
    Attach(painter_, options_, facts);
    return true;
  }

 protected:
  bool Finish(std::string& error) override { return Submit(false, error); }
  void Cancel() override {
    if (painter_.isActive()) painter_.end();
    buffer_.close();
    buffer_.setData(QByteArray());
  }
  bool FinishHeld(std::string& error) override { return Submit(true, error); }
  bool ReleaseHeld(std::string& error) override { return ReleaseCupsJob(id_, error); }
  void CancelHeld() override { CancelCupsJob(QueueName(), id_); }

 private:
  bool Submit(bool held, std::string& error) {
    if (!painter_.isActive() || !painter_.end()) {
      error = "Das Dokument konnte nicht aufbereitet werden.";
      return false;
    }
    buffer_.close();
    id_ = SubmitToCups(QueueName(), DocumentName(), buffer_.data().toStdString(),
                       JobOptions(options_, twoSided_), held, error);
    return id_ != 0;
  }

  PrinterOptions options_;
  int id_ = 0;  // CUPS' job, once it took the document
  QBuffer buffer_;
  QPdfWriter writer_;
  QPainter painter_;
  bool twoSided_ = true;
};

}  // namespace

void CupsPrinterBackend::Note(std::string problem) {
  std::lock_guard<std::mutex> lock(mutex_);
  problem_ = std::move(problem);
}

std::string CupsPrinterBackend::ServiceProblem() {
  std::lock_guard<std::mutex> lock(mutex_);
  return problem_;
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
