#pragma once
// Printer and list commands of the main dialog: the printer dialog and the reload of the
// printer settings, the print preview frame and its buttons, the invoice lists and their CSV
// table. Installed into the main dialog's command table by this file's own registration.
#include <string>
#include <vector>

#include "app/ui/MainDialogIds.h"
#include "printing/InvoiceList.h"
#include "printing/PageDevice.h"

namespace kalvo {

class CKentoDlg;

// The output routine as these commands use it; the program's is ProgramDocumentOutput, tests
// give their own.
class DocumentOutput {
 public:
  virtual ~DocumentOutput() = default;
  // The whole selected document in mode (previewDc null, page 0), or one page of the current
  // document on the preview's surface in output mode 5; true when a page was drawn.
  virtual bool Output(CKentoDlg& dlg, int mode, PageDevice* previewDc, int page) = 0;
  // One previewed page as the preview's print puts it on paper: without the payment slip.
  virtual bool OutputPrintedPage(CKentoDlg& dlg, PageDevice& dc, int page) {
    return Output(dlg, 5, &dc, page);
  }
  // The stored invoice with that ID with its payment slip, on its roles' printers as the print
  // button sends it; true when all of it went out.
  virtual bool OutputStoredWithSlip(CKentoDlg& dlg, int id) {
    (void)dlg;
    (void)id;
    return false;
  }
};

class ProgramDocumentOutput final : public DocumentOutput {
 public:
  bool Output(CKentoDlg& dlg, int mode, PageDevice* previewDc, int page) override;
  bool OutputPrintedPage(CKentoDlg& dlg, PageDevice& dc, int page) override;
  bool OutputStoredWithSlip(CKentoDlg& dlg, int id) override;
};

// Multi-user operation: kalvo.NE in the data folder and no -N.
bool MultiUserOperation();

void OnPrinterSettings(CKentoDlg& dlg);
void OnReloadPrinterSettings(CKentoDlg& dlg);

// The preview of the current document: its page count and one page drawn by output (true when
// it was drawn; nothing outside an open preview).
int CountPreviewPages(CKentoDlg& dlg);
// The same pages as the preview's print puts them on paper (without the payment slip).
int CountPrintedPreviewPages(CKentoDlg& dlg);
bool RenderPreviewPage(CKentoDlg& dlg, PageDevice& dc, int page, DocumentOutput& output);
// Opens the preview frame over these two (the preview command calls it once the current
// document is built from the editor); false when a preview was open and got the focus. output
// stays in use while the preview is open.
bool OpenDocumentPreview(CKentoDlg& dlg, DocumentOutput& output);
bool OpenDocumentPreview(CKentoDlg& dlg);
bool PreviewOpen();
void OnPreviewButton(CKentoDlg& dlg);
void PrintMessageText(CKentoDlg& dlg, DocumentOutput& output);
void OnPrintMessageText(CKentoDlg& dlg);

// The invoice table of the overview as the list reports take it: its lines without the payment
// columns, and no file. Empty (after its message) when the period holds no invoice.
std::vector<std::string> InvoiceListReportLines(CKentoDlg& dlg);
void SaveInvoiceListCsv(CKentoDlg& dlg);
void OnPrintPaidInvoiceOverview(CKentoDlg& dlg);
void OnPrintInvoiceList(CKentoDlg& dlg);
// The recipient in the editor as an address label on printer 3.
void OnPrintAddressLabel(CKentoDlg& dlg);

}  // namespace kalvo
