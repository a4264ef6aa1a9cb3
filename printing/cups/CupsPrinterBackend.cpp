#include "printing/cups/CupsPrinterBackend.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "printing/cups/CupsPrinterOptions.h"

namespace kalvo {
namespace {

class CupsJob : public PrintJob {
 public:
  CupsJob(const std::string& queue, const PrinterOptions& options, const std::string& name)
      : PrintJob(queue, name), printer_(QPrinter::HighResolution) {
    printer_.setPrinterName(QString::fromStdString(queue));
    ApplyPrinterOptions(printer_, options);
    printer_.setDocName(QString::fromStdString(name));
    orientation_ = options.Orientation;
  }
  ~CupsJob() override { End(); }
  bool Begin() {
    if (!printer_.isValid() || !painter_.begin(&printer_)) return false;
    Attach(painter_, orientation_);
    return true;
  }

 protected:
  bool Finish() override { return painter_.end() && printer_.printerState() != QPrinter::Error; }
  void Cancel() override {
    printer_.abort();
    painter_.end();
  }

 private:
  QPrinter printer_;
  QPainter painter_;
  int orientation_ = 1;
};

}  // namespace

std::string CupsPrinterBackend::DefaultPrinterName() {
  return QPrinterInfo::defaultPrinterName().toStdString();
}

std::vector<std::string> CupsPrinterBackend::PrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    names.push_back(name.toStdString());
  return names;
}

std::unique_ptr<PrintJob> CupsPrinterBackend::StartJob(const std::string& queue,
                                                       const PrinterOptions& options,
                                                       const std::string& documentName) {
  // A name CUPS does not know would quietly print on the default printer.
  if (queue.empty() || QPrinterInfo::printerInfo(QString::fromStdString(queue)).isNull())
    return nullptr;
  auto job = std::make_unique<CupsJob>(queue, options, documentName);
  if (!job->Begin()) return nullptr;
  return job;
}

}  // namespace kalvo
