#include "printing/ui/CViewPrintPreview.h"

#include <QAction>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "core/MessageBox.h"
#include "printing/CPrinterSettings.h"
#include "printing/CurrentPrinter.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterRoles.h"
#include "printing/cups/CupsPrinterOptions.h"

namespace kalvo {
namespace {
QPointer<CViewPrintPreview> g_preview;
}  // namespace

// The preview belongs to the main window and goes with it, while the application still exists.
CViewPrintPreview::CViewPrintPreview(QWidget* mainDialog,
                                     std::unique_ptr<PreviewPageSource> pages)
    : QObject(mainDialog), mainDialog_(mainDialog), pages_(std::move(pages)) {}

CViewPrintPreview::~CViewPrintPreview() {
  if (frame_) delete frame_.data();
}

bool CViewPrintPreview::StartPreview() {
  // The preview lays the pages out for the application's printer, without asking.
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (std::optional<PrinterSettingsBlocks> app = ApplicationPrinter()) {
    if (app->queueName) printer_->setPrinterName(QString::fromStdString(*app->queueName));
    if (app->options) ApplyPrinterOptions(*printer_, *app->options);
  }
  frame_ = new QPrintPreviewDialog(printer_.get(), mainDialog_);
  const std::string note = pages_->Note();
  frame_->setWindowTitle(QString::fromStdString("Kalvento - Druckvorschau" + (note.empty() ? "" : " - " + note)));
  connect(frame_, &QPrintPreviewDialog::paintRequested, this, &CViewPrintPreview::OnPrint);
  connect(frame_, &QDialog::finished, this, [this](int) { OnEndPrintPreview(); });
  TakeOverPrintAction();
  open_ = true;
  // The frame covers the main window instead of hiding it: hiding a dialog ends its modal loop,
  // and the main window's loop is the program's.
  // Maximised where a window manager keeps it so; placed over the screen's free area anyway,
  // since without one the frame would open at its small default size.
  if (QScreen* screen = mainDialog_ ? mainDialog_->screen() : nullptr) {
    frame_->winId();
    const QMargins m = frame_->windowHandle() ? frame_->windowHandle()->frameMargins() : QMargins();
    frame_->setGeometry(screen->availableGeometry().marginsRemoved(m));
  }
  frame_->setWindowState(Qt::WindowMaximized);
  frame_->open();
  return true;
}

void CViewPrintPreview::OnPrint(QPrinter* printer) {
  if (!printer) return;
  lastPage_ = CountPages();
  QPainter painter;
  if (!painter.begin(printer)) return;
  {
    PageDevice dc(painter, PageCalls::Honoured,
                  printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 0);
    for (int page = 1; page <= lastPage_; ++page) {
      dc.StartPage();
      if (pages_) pages_->DrawPage(dc, page);
      dc.EndPage();
    }
  }
  painter.end();
}

// The frame's own print hands the pages to Qt's printer, which never says whether the queue
// took them: a queue that refuses jobs would count as printed. The toolbar's print action is
// taken from the frame and goes through the program's printers.
void CViewPrintPreview::TakeOverPrintAction() {
  for (QAction* action : frame_->findChildren<QAction*>())
    if (QObject::disconnect(action, SIGNAL(triggered(bool)), frame_, SLOT(_q_print())))
      connect(action, &QAction::triggered, this, [this] { OnPrintButton(); });
}

bool CViewPrintPreview::OnPrintButton() {
  using StoredPrint = PreviewPageSource::StoredPrint;
  const StoredPrint stored = pages_ ? pages_->PrintAsStored() : StoredPrint::NotStored;
  if (stored != StoredPrint::NotStored) {
    if (stored == StoredPrint::Printed && frame_) frame_->accept();
    return stored == StoredPrint::Printed;
  }
  std::optional<PrinterSettingsBlocks> shown = ApplicationPrinter();
  std::optional<PrinterSettingsBlocks> chosen =
      RunPrintDialog(shown ? *shown : PrinterSettingsBlocks(), frame_.data());
  if (!chosen) return false;
  CPrinterSettings printer;
  printer.SetBlocks(*chosen);
  const std::string name = pages_ ? pages_->DocumentName() : std::string();
  bool accepted = false;
  {
    CurrentPrinterGuard selected(printer);
    std::unique_ptr<PrintJob> job = StartApplicationPrinterJob(name);
    if (!job) {
      ShowMessage(PrinterNotOpenedMessage(printer.GetPrinterName(), 1));
      return false;
    }
    const int last = pages_ ? std::max(1, pages_->CountPrintedPages()) : 1;
    PageDevice& dc = job->Device();
    bool drawn = true;
    for (int page = 1; page <= last && drawn; ++page) {
      dc.StartPage();
      drawn = !pages_ || pages_->DrawPrintedPage(dc, page);
      dc.EndPage();
    }
    // A refused page sends nothing, not even the sheets before it.
    if (!drawn) {
      job->Abort();
      return false;
    }
    const Outcome ended = job->End();
    ShowFailure(ended);
    accepted = ended.Ok();
  }
  if (accepted && frame_) frame_->accept();
  return accepted;
}

int CViewPrintPreview::CountPages() const {
  return pages_ ? std::max(1, pages_->CountPages()) : 1;
}

void CViewPrintPreview::OnEndPrintPreview() {
  if (!open_) return;
  open_ = false;
  if (frame_) frame_->hide();
  if (mainDialog_) mainDialog_->activateWindow();
}

bool OpenPrintPreview(QWidget* mainDialog, std::unique_ptr<PreviewPageSource> pages) {
  if (g_preview && g_preview->IsOpen() && g_preview->Frame()) {
    g_preview->Frame()->raise();
    g_preview->Frame()->activateWindow();
    return false;
  }
  delete g_preview.data();
  g_preview = new CViewPrintPreview(mainDialog, std::move(pages));
  return g_preview->StartPreview();
}

CViewPrintPreview* CurrentPrintPreview() { return g_preview.data(); }

void ClosePrintPreview() {
  if (!g_preview) return;
  g_preview->OnEndPrintPreview();
  delete g_preview.data();
}

}  // namespace kalvo
