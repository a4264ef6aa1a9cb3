#pragma once
// Printer and list commands of the main dialog: the printer dialog and the reload of the
// printer settings, the print preview frame and its buttons, the invoice lists and their CSV
// table. A part of the main window.
#include <span>
#include <string>
#include <vector>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/PartCommand.h"
#include "printing/InvoiceList.h"
#include "printing/PageDevice.h"

namespace kalvo {

class EditExchange;
class ItemGridPart;
class OutputCommands;
class OverviewListCommands;
class RecipientPart;
class StatusDisplay;
class WindowCommands;
class WindowControls;
class WindowEnd;
struct DocumentRecord;
struct LoadedPrinterSet;

// The output routine as these commands use it; the program's is ProgramDocumentOutput, tests
// give their own.
class DocumentOutput {
 public:
  virtual ~DocumentOutput() = default;
  // The whole selected document in mode (previewDc null, page 0), or one page of the current
  // document on the preview's surface in output mode 5; true when a page was drawn.
  virtual bool Output(int mode, PageDevice* previewDc, int page) = 0;
  // One previewed page as the preview's print puts it on paper: without the payment slip.
  virtual bool OutputPrintedPage(PageDevice& dc, int page) { return Output(5, &dc, page); }
  // The stored invoice with that ID with its payment slip, on its roles' printers as the print
  // button sends it; true when all of it went out.
  virtual bool OutputStoredWithSlip(int id) {
    (void)id;
    return false;
  }
};

// The output commands of the window as the routine.
class ProgramDocumentOutput final : public DocumentOutput {
 public:
  explicit ProgramDocumentOutput(OutputCommands& output) : m_output(output) {}
  bool Output(int mode, PageDevice* previewDc, int page) override;
  bool OutputPrintedPage(PageDevice& dc, int page) override;
  bool OutputStoredWithSlip(int id) override;

 private:
  OutputCommands& m_output;
};

// A preview frame is open.
bool PreviewOpen();

class PrintCommands {
 public:
  // current: the document the preview shows; printers: the printers of the profile's roles;
  // end: the printer reset ends the program without its questions; output: the routine the
  // preview and the message print run, in use while the part lives.
  PrintCommands(const WindowControls& controls, const StatusDisplay& status,
                const EditExchange& exchange, const WindowCommands& commands, WindowEnd& end,
                OverviewListCommands& overviewList, const RecipientPart& recipient,
                const ItemGridPart& grid, const DocumentRecord& current, LoadedPrinterSet& printers,
                const EditedDocument& document, DocumentOutput& output)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_commands(commands),
        m_end(end),
        m_overviewList(overviewList),
        m_recipient(recipient),
        m_grid(grid),
        m_current(current),
        m_printers(printers),
        m_document(document),
        m_output(output) {}
  static std::span<const PartCommand<PrintCommands>> Commands();

  void OnPrinterSettings();
  void OnReloadPrinterSettings();

  // The preview of the current document: its page count and one page drawn by output (true when
  // it was drawn; nothing outside an open preview).
  int CountPreviewPages();
  // The same pages as the preview's print puts them on paper (without the payment slip).
  int CountPrintedPreviewPages();
  bool RenderPreviewPage(PageDevice& dc, int page, DocumentOutput& output);
  // Opens the preview frame over these two (the preview command calls it once the current
  // document is built from the editor); false when a preview was open and got the focus. output
  // stays in use while the preview is open.
  bool OpenDocumentPreview(DocumentOutput& output);
  bool OpenDocumentPreview() { return OpenDocumentPreview(m_output); }
  void OnPreviewButton();
  void PrintMessageText(DocumentOutput& output);
  void OnPrintMessageText() { PrintMessageText(m_output); }

  // The invoice table of the overview as the list reports take it: its lines without the payment
  // columns, and no file. Empty (after its message) when the period holds no invoice.
  std::vector<std::string> InvoiceListReportLines();
  void SaveInvoiceListCsv();
  void OnPrintPaidInvoiceOverview();
  void OnPrintInvoiceList();
  // The recipient in the editor as an address label on printer 3.
  void OnPrintAddressLabel();

 private:
  void PrintInvoiceOverview(bool paidOnly);
  std::vector<std::string> InvoiceTable();
  int CountPages(bool withSlip);
  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  const WindowCommands& m_commands;
  WindowEnd& m_end;
  OverviewListCommands& m_overviewList;
  const RecipientPart& m_recipient;
  const ItemGridPart& m_grid;
  const DocumentRecord& m_current;
  LoadedPrinterSet& m_printers;
  const EditedDocument& m_document;
  DocumentOutput& m_output;
};

}  // namespace kalvo
