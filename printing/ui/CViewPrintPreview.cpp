#include "printing/ui/CViewPrintPreview.h"

#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWindow>
#include <memory>

#include "printing/CurrentPrinter.h"
#include "printing/cups/CupsPrinterOptions.h"

namespace kalvo {
namespace {
QPointer<CViewPrintPreview> g_preview;
}  // namespace

// The preview belongs to the main window and goes with it, while the application still exists.
CViewPrintPreview::CViewPrintPreview(QWidget* mainDialog, PreviewPages pages)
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
  frame_->setWindowTitle("Kalvento - Druckvorschau");
  connect(frame_, &QPrintPreviewDialog::paintRequested, this, &CViewPrintPreview::OnPrint);
  connect(frame_, &QDialog::finished, this, [this](int) { OnEndPrintPreview(); });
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
  lastPage_ = pages_.countPages ? std::max(1, pages_.countPages()) : 1;
  QPainter painter;
  if (!painter.begin(printer)) return;
  {
    PageDevice dc(painter, PageCalls::Honoured,
                  printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 0);
    for (int page = 1; page <= lastPage_; ++page) {
      dc.StartPage();
      if (pages_.drawPage) pages_.drawPage(dc, page);
      dc.EndPage();
    }
  }
  painter.end();
}

void CViewPrintPreview::OnEndPrintPreview() {
  if (!open_) return;
  open_ = false;
  if (frame_) frame_->hide();
  if (mainDialog_) mainDialog_->activateWindow();
}

bool OpenPrintPreview(QWidget* mainDialog, PreviewPages pages) {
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
