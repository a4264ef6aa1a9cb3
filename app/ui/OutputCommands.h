#pragma once
// The output commands of the main dialog: the print modes, the print button and the invoice
// set, PDF and PDF + e-mail, the e-mail copy, the letter service, the print preview and the
// batch commands over the selected or the unprinted documents. Installed into the main dialog's
// command table by this file's own registration.

#include "app/ui/MainDialogIds.h"
#include "output/OutputDocument.h"
#include "output/PdfMail.h"

namespace kalvo {

class CKentoDlg;
class PageDevice;

// The overview's selected document in this output mode, as the output commands do it.
void OutputSelectedInMode(CKentoDlg& dlg, int mode);

// The main window's side of an output run: its print dialog, its status line, the reload of
// the document whose output was recorded and the window's count of what the outputs did.
// Without a window (the mail-job server before its window is up) the status goes to the event
// log and nothing is counted.
class DialogPrompts : public OutputPrompts {
 public:
  explicit DialogPrompts(CKentoDlg* dlg) : dlg_(dlg) {}
  void Tell(const std::string& text) override;
  bool Confirm(const std::string& question) override;
  std::optional<PrinterSettingsBlocks> PrintDialog(const PrinterSettingsBlocks& printer1) override;
  void ShowStatus(const std::string& text, long docNr) override;
  void ClearStatus() override;
  void OutputRecorded(int id) override;
  void NoteOutcome(bool completed) override;

 private:
  CKentoDlg* dlg_;
};

// The overview's selected document in mode: the request of a command.
OutputRequest SelectedDocumentRequest(int mode);
// Load the request's stored document into current (the caller's current document), then output
// it, mail its PDF or send it to the letter service, on the printers of printers' roles. Why
// it failed is shown here, when the run ends; the output's result keeps it.
OutputResult OutputStoredDocument(const OutputRequest& request, DocumentRecord& current,
                                  const LoadedPrinterSet& printers, OutputPrompts& prompts);
MailOutcome MailStoredDocument(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts);
void SendStoredToLetterService(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts);
// Page page of the record built from the editor on the preview's surface; true when drawn.
bool OutputPreviewPage(CKentoDlg& dlg, PageDevice& dc, int page, bool withSlip = true);
// The stored document id with its payment slip, as the print button sends a slip invoice.
OutputResult OutputStoredWithSlip(CKentoDlg& dlg, int id);

void OnPrintInvoiceWithSlip(CKentoDlg& dlg);
void OnPrintInvoiceWithoutSlip(CKentoDlg& dlg);
void OnPrintWithDialog(CKentoDlg& dlg);
void OnFilePrint(CKentoDlg& dlg);
void OnPrintToPdf(CKentoDlg& dlg);
void OnPrintPdfAndShow(CKentoDlg& dlg);
void OnPrintPaymentSlip(CKentoDlg& dlg);
void OnPrintViaFax(CKentoDlg& dlg);
void OnPrintDocument(CKentoDlg& dlg);
void OnPrintButton(CKentoDlg& dlg);
void OnPrintDocumentSet(CKentoDlg& dlg);
void OnPrintPdfAndMail(CKentoDlg& dlg);
void OnSendDocumentCopy(CKentoDlg& dlg);
void OnSendToLetterService(CKentoDlg& dlg);
void OnPrintPreview(CKentoDlg& dlg);
// One invoice-set step (codes of output/InvoiceSet.h), count times where it repeats.
void OutputByMode(CKentoDlg& dlg, int code, int count);
// The print button over the documents of the selection lists (m_arrB ID, m_arrC type, m_arrA
// dispatch).
void PrintOverviewDocument(CKentoDlg& dlg);
void OnPrintSelectedDocuments(CKentoDlg& dlg);
void OnPrintAllUnprinted(CKentoDlg& dlg);

}  // namespace kalvo
