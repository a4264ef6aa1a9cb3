/*
 * Takes a print job from opening to its end and words the German messages for jobs that were
 * refused or have to wait. A start function asks the installed backend for a job, the backend's
 * job class calls Attach once its painter is active, and output code then draws on the page
 * device. End, Abort, or EndHeld followed by Release finishes the job. The flags m_ended and
 * m_held decide which of these calls still acts, so ending a job twice hands its output on once.
 */
#include "printing/PrinterBackend.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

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

void PrintJob::Attach(QPainter& painter, const PrinterOptions& options,
                      const PrinterFacts& facts) {
  m_device =
      std::make_unique<PageDevice>(painter, PageCalls::Honoured, options.orientation == 2 ? 2 : 0);
  m_facts = facts;
  m_twoSided = facts.twoSided && (options.duplex == 2 || options.duplex == 3);
  m_copies = std::max(options.copies, 1);
  const QPaintDevice* d = painter.device();
  // Borders arrive in millimetres and become device dots: 5 mm at 600 dpi is 5 * 600 / 25.4 =
  // 118.1, so 118. Right and bottom are subtracted from the sheet's size because the rectangle
  // holds edges, not margins: a width of 4960 dots gives a right edge of 4842.
  auto px = [](double mm, int dpi) { return int(std::lround(mm * dpi / 25.4)); };
  m_device->SetPrintableArea({px(facts.leftMm, d->logicalDpiX()), px(facts.topMm, d->logicalDpiY()),
                              d->width() - px(facts.rightMm, d->logicalDpiX()),
                              d->height() - px(facts.bottomMm, d->logicalDpiY())});
}

// Empty before Attach and again once the job has ended, because the device is gone then.
PageRect PrintJob::PageRectangle() const {
  return m_device ? PageRect{0, 0, m_device->HorzRes(), m_device->VertRes()} : PageRect{};
}

Outcome PrintJob::End() {
  if (m_ended) return {};
  // Set before Finish, so a failed job counts as ended too and Close in the backend's destructor
  // does not hand it on a second time.
  m_ended = true;
  std::string error;
  const bool ok = Finish(error);
  m_device.reset();
  if (ok) return {};
  return Outcome::Failed(FailureKind::Device,
                         PrintJobRefusedMessage(m_queue, m_documentName, error));
}

void PrintJob::Abort() {
  // Has to come before the m_ended check: a held job is already ended, and the early return would
  // leave it waiting in the printer.
  if (m_held) {
    m_held = false;
    CancelHeld();
    return;
  }
  if (m_ended) return;
  m_ended = true;
  Cancel();
  m_device.reset();
}

Outcome PrintJob::EndHeld() {
  if (m_ended) return {};
  m_ended = true;
  std::string error;
  const bool ok = FinishHeld(error);
  m_device.reset();
  if (!ok)
    return Outcome::Failed(FailureKind::Device,
                           PrintJobRefusedMessage(m_queue, m_documentName, error));
  // Reached only when the printer took the job. After a failure Release does nothing and returns
  // success, so the caller must look at the outcome of this call.
  m_held = true;
  return {};
}

Outcome PrintJob::Release() {
  if (!m_held) return {};
  m_held = false;
  std::string error;
  if (ReleaseHeld(error)) return {};
  // A job that could not be let go is withdrawn, so that it does not stay behind on hold. With
  // m_held already cleared, a later Close does nothing more.
  CancelHeld();
  return Outcome::Failed(FailureKind::Device,
                         PrintJobRefusedMessage(m_queue, m_documentName, error));
}

// Has to run in the derived destructor: by the time ~PrintJob runs, the backend's Finish and
// Cancel can no longer be reached through virtual calls.
void PrintJob::Close() {
  if (m_held)
    Abort();
  else
    (void)End();
}

EndedJob EndJob(PrintJob& job) {
  EndedJob ended{job.End(), {}};
  if (ended.Ok() && job.Facts().stopped) ended.waitingOn = job.QueueName();
  return ended;
}

std::string JobWaitsMessage(const std::string& what, const std::string& queue) {
  return "Drucker angehalten – Auftrag wartet: " + what + " auf dem Drucker '" + queue +
         "', noch nicht gedruckt";
}

std::string PrintJobRefusedMessage(const std::string& queue, const std::string& documentName,
                                   const std::string& reason) {
  char buf[1024];
  std::snprintf(buf, sizeof buf,
                "Der Drucker '%s' hat den Druckauftrag '%s' nicht angenommen!\n%s\n\nDer Auftrag "
                "wurde nicht gedruckt.",
                queue.c_str(), documentName.c_str(),
                reason.empty() ? "Der Grund ist unbekannt." : reason.c_str());
  return buf;
}

std::string MissingPaperMessage(const std::string& queue, const std::string& documentName,
                                const std::string& paper) {
  return "Der Drucker '" + queue + "' bietet kein Papier im Format " + paper +
         " an!\nDer Druckauftrag '" + documentName +
         "' wurde nicht gedruckt.\n\nBitte wählen Sie unter Datei->Druckereinstellungen einen "
         "Drucker, der dieses Format druckt.";
}

// Callers need no null check: without a backend they get one that names no printers and opens no
// job.
PrinterBackend& Printers() {
  static NoPrinters none;
  return g_backend ? *g_backend : none;
}

// Passing null goes back to the state without printers.
void SetPrinterBackend(std::shared_ptr<PrinterBackend> backend) { g_backend = std::move(backend); }

std::unique_ptr<PrintJob> StartPrinterJobByName(const std::string& queue,
                                                const std::string& documentName, bool twoSided,
                                                int copies) {
  if (queue.empty()) return nullptr;
  PrinterOptions options;
  options.deviceName = queue;
  if (twoSided) options.duplex = 2;
  options.copies = std::max(copies, 1);
  return Printers().StartJob(queue, options, documentName);
}

std::unique_ptr<PrintJob> StartApplicationPrinterJob(const std::string& documentName) {
  std::optional<PrinterSettingsBlocks> printer = ApplicationPrinter();
  if (!printer || !printer->queueName || printer->queueName->empty()) return nullptr;
  PrinterOptions options = printer->options ? *printer->options : PrinterOptions();
  // Options without a device name get the queue's name, so the backend sees the same printer in
  // both arguments.
  if (options.deviceName.empty()) options.deviceName = *printer->queueName;
  return Printers().StartJob(*printer->queueName, options, documentName);
}

}  // namespace kalvo
