#pragma once
// The print preview of the main window: the system's preview frame over the application's
// printer, each page drawn by the main window's page routine (the output routine in preview
// mode). The preview lies over the main window, which waits under it until it is closed.
#include <QObject>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>
#include <string>

#include "printing/PageDevice.h"

class QWidget;

namespace kalvo {

// What the preview shows: its pages, asked again each time the frame lays them out.
class PreviewPageSource {
 public:
  virtual ~PreviewPageSource() = default;
  virtual int CountPages() = 0;  // at least 1 page is shown
  // Pages count from 1; false when the page was refused (the renderer said why).
  virtual bool DrawPage(PageDevice& dc, int page) = 0;
  virtual std::string DocumentName() = 0;  // the print job's name

  // What the toolbar's print button does with what is shown.
  enum class StoredPrint { NotStored, Printed, NotPrinted };
  // A stored document prints as its own output prints it, on its roles' printers: Printed when
  // all of it went out, NotPrinted after the user was told why (or that it waits on a stopped
  // printer). NotStored: the pages below are printed as one job on the printer the user chooses.
  virtual StoredPrint PrintAsStored() { return StoredPrint::NotStored; }
  // The pages as they go on paper, which may leave out what only a stored document can carry.
  virtual int CountPrintedPages() { return CountPages(); }
  virtual bool DrawPrintedPage(PageDevice& dc, int page) { return DrawPage(dc, page); }
  // What the pages leave out and why, for the frame's title; empty when nothing.
  virtual std::string Note() { return {}; }
};

class CViewPrintPreview : public QObject {
  Q_OBJECT
 public:
  CViewPrintPreview(QWidget* mainDialog, std::unique_ptr<PreviewPageSource> pages);
  ~CViewPrintPreview() override;

  // Opens the frame maximised, titled "Kalvento - Druckvorschau".
  bool StartPreview();
  bool IsOpen() const { return m_open; }
  QPrintPreviewDialog* Frame() const { return m_frame; }
  int LastPage() const { return m_lastPage; }

  // The frame asks for its pages: counted, then each drawn on the printer's surface.
  void OnPrint(QPrinter* printer);
  // The toolbar's print button: a stored document as its own output prints it; otherwise the
  // print dialog over the application's printer, then the printed pages as one job of the
  // program's printers. True only when the printers took the whole job; the preview then
  // closes. Otherwise the user has been told why and the preview stays open.
  bool OnPrintButton();
  void OnEndPrintPreview();

 private:
  void TakeOverPrintAction();
  int CountPages() const;

  QWidget* m_mainDialog;
  std::unique_ptr<PreviewPageSource> m_pages;
  std::unique_ptr<QPrinter> m_printer;
  QPointer<QPrintPreviewDialog> m_frame;
  bool m_open = false;
  int m_lastPage = 0;
};

// The one preview of the main window. When it is open already its frame gets the focus and
// false comes back; otherwise a new preview starts.
bool OpenPrintPreview(QWidget* mainDialog, std::unique_ptr<PreviewPageSource> pages);
CViewPrintPreview* CurrentPrintPreview();
void ClosePrintPreview();

}  // namespace kalvo
