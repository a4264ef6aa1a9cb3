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
CViewPrintPreview::CViewPrintPreview(QWidget* mainDialog, std::unique_ptr<PreviewPageSource> pages)
    : QObject(mainDialog), m_mainDialog(mainDialog), m_pages(std::move(pages)) {}

CViewPrintPreview::~CViewPrintPreview() {
  if (m_frame) delete m_frame.data();
}

bool CViewPrintPreview::StartPreview() {
  // The preview lays the pages out for the application's printer, without asking.
  m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (std::optional<PrinterSettingsBlocks> app = ApplicationPrinter()) {
    if (app->queueName) m_printer->setPrinterName(QString::fromStdString(*app->queueName));
    if (app->options) ApplyPrinterOptions(*m_printer, *app->options);
  }
  m_frame = new QPrintPreviewDialog(m_printer.get(), m_mainDialog);
  const std::string note = m_pages->Note();
  m_frame->setWindowTitle(
      QString::fromStdString("Kalvento - Druckvorschau" + (note.empty() ? "" : " - " + note)));
  connect(m_frame, &QPrintPreviewDialog::paintRequested, this, &CViewPrintPreview::OnPrint);
  connect(m_frame, &QDialog::finished, this, [this](int) { OnEndPrintPreview(); });
  TakeOverPrintAction();
  m_open = true;
  // The frame covers the main window instead of hiding it: hiding a dialog ends its modal loop,
  // and the main window's loop is the program's.
  // Maximised where a window manager keeps it so; placed over the screen's free area anyway,
  // since without one the frame would open at its small default size.
  if (QScreen* screen = m_mainDialog ? m_mainDialog->screen() : nullptr) {
    m_frame->winId();
    const QMargins m =
        m_frame->windowHandle() ? m_frame->windowHandle()->frameMargins() : QMargins();
    m_frame->setGeometry(screen->availableGeometry().marginsRemoved(m));
  }
  m_frame->setWindowState(Qt::WindowMaximized);
  m_frame->open();
  return true;
}

void CViewPrintPreview::OnPrint(QPrinter* printer) {
  if (!printer) return;
  m_lastPage = CountPages();
  QPainter painter;
  if (!painter.begin(printer)) return;
  {
    PageDevice dc(painter, PageCalls::Honoured,
                  printer->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 0);
    for (int page = 1; page <= m_lastPage; ++page) {
      dc.StartPage();
      if (m_pages) m_pages->DrawPage(dc, page);
      dc.EndPage();
    }
  }
  painter.end();
}

// The frame's own print hands the pages to Qt's printer, which never says whether the queue
// took them: a queue that refuses jobs would count as printed. The toolbar's print action is
// taken from the frame and goes through the program's printers.
void CViewPrintPreview::TakeOverPrintAction() {
  for (QAction* action : m_frame->findChildren<QAction*>())
    if (QObject::disconnect(action, SIGNAL(triggered(bool)), m_frame, SLOT(_q_print())))
      connect(action, &QAction::triggered, this, [this] { OnPrintButton(); });
}

bool CViewPrintPreview::OnPrintButton() {
  using StoredPrint = PreviewPageSource::StoredPrint;
  const StoredPrint stored = m_pages ? m_pages->PrintAsStored() : StoredPrint::NotStored;
  if (stored != StoredPrint::NotStored) {
    if (stored == StoredPrint::Printed && m_frame) m_frame->accept();
    return stored == StoredPrint::Printed;
  }
  std::optional<PrinterSettingsBlocks> shown = ApplicationPrinter();
  std::optional<PrinterSettingsBlocks> chosen =
      RunPrintDialog(shown ? *shown : PrinterSettingsBlocks(), m_frame.data());
  if (!chosen) return false;
  CPrinterSettings printer;
  printer.SetBlocks(*chosen);
  const std::string name = m_pages ? m_pages->DocumentName() : std::string();
  bool accepted = false;
  {
    CurrentPrinterGuard selected(printer);
    std::unique_ptr<PrintJob> job = StartApplicationPrinterJob(name);
    if (!job) {
      ShowMessage(PrinterNotOpenedMessage(printer.GetPrinterName(), 1));
      return false;
    }
    const int last = m_pages ? std::max(1, m_pages->CountPrintedPages()) : 1;
    PageDevice& dc = job->Device();
    bool drawn = true;
    for (int page = 1; page <= last && drawn; ++page) {
      dc.StartPage();
      drawn = !m_pages || m_pages->DrawPrintedPage(dc, page);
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
  if (accepted && m_frame) m_frame->accept();
  return accepted;
}

int CViewPrintPreview::CountPages() const {
  return m_pages ? std::max(1, m_pages->CountPages()) : 1;
}

void CViewPrintPreview::OnEndPrintPreview() {
  if (!m_open) return;
  m_open = false;
  if (m_frame) m_frame->hide();
  if (m_mainDialog) m_mainDialog->activateWindow();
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
