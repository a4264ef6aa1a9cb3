#include "printing/PrinterBackend.h"

#include <QPainter>

#include "printing/CurrentPrinter.h"

namespace kalvo {
namespace {

class NoPrinters : public PrinterBackend {
 public:
  std::string DefaultPrinterName() override { return {}; }
  std::vector<std::string> PrinterNames() override { return {}; }
  std::unique_ptr<PrintJob> StartJob(const std::string&, const PrinterOptions&,
                                     const std::string&) override {
    return nullptr;
  }
};

std::shared_ptr<PrinterBackend> g_backend;

}  // namespace

PrintJob::~PrintJob() = default;

void PrintJob::Attach(QPainter& painter, int orientation) {
  device_ = std::make_unique<PageDevice>(painter, PageCalls::Honoured, orientation == 2 ? 2 : 0);
}

PageRect PrintJob::PageRectangle() const {
  return device_ ? PageRect{0, 0, device_->HorzRes(), device_->VertRes()} : PageRect{};
}

bool PrintJob::End() {
  if (ended_) return true;
  ended_ = true;
  bool ok = Finish();
  device_.reset();
  return ok;
}

void PrintJob::Abort() {
  if (ended_) return;
  ended_ = true;
  Cancel();
  device_.reset();
}

PrinterBackend& Printers() {
  static NoPrinters none;
  return g_backend ? *g_backend : none;
}

void SetPrinterBackend(std::shared_ptr<PrinterBackend> backend) { g_backend = std::move(backend); }

std::unique_ptr<PrintJob> StartPrinterJobByName(const std::string& queue,
                                                const std::string& documentName) {
  if (queue.empty()) return nullptr;
  PrinterOptions options;
  options.DeviceName = queue;
  return Printers().StartJob(queue, options, documentName);
}

std::unique_ptr<PrintJob> StartApplicationPrinterJob(const std::string& documentName) {
  std::optional<PrinterSettingsBlocks> printer = ApplicationPrinter();
  if (!printer || !printer->queueName || printer->queueName->empty()) return nullptr;
  PrinterOptions options = printer->options ? *printer->options : PrinterOptions();
  if (options.DeviceName.empty()) options.DeviceName = *printer->queueName;
  return Printers().StartJob(*printer->queueName, options, documentName);
}

}  // namespace kalvo
