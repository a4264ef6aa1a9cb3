#pragma once
// The output commands of the main dialog: the print modes, the print button and the invoice
// set, PDF and PDF + e-mail, the e-mail copy, the letter service, the print preview and the
// batch commands over the selected or the unprinted documents; and the steps of a stored
// document's output that the save and the mail store take too.

#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/output/OutputHost.h"
#include "app/ui/controls/PartCommand.h"
#include "output/OutputDocument.h"
#include "output/PdfMail.h"

namespace kalvo {

class CKentoDlg;
class PageDevice;

// A command's request on the overview's selected document (documentId) with the dispatch kind the
// overview shows for it, in mode.
OutputRequest SelectedDocumentRequest(int documentId, int dispatch, int mode);
// Load the request's stored document into current (the caller's current document), then output
// it on the printers of printers' roles, or tell the caller it goes to the letter service. Why
// it failed is shown here, when the run ends; the output's result keeps it.
OutputResult OutputStoredDocument(const OutputRequest& request, DocumentRecord& current,
                                  const LoadedPrinterSet& printers, OutputPrompts& prompts);
MailOutcome MailStoredDocument(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts);
void SendStoredToLetterService(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts);
// The output commands as a part of the main window: the editor's document and the window
// through its host.
class OutputCommands {
 public:
  OutputCommands(OutputHost& host, EditedDocument& document) : m_host(host), m_document(document) {}
  static std::span<const PartCommand<OutputCommands>> Commands();

  // The overview's selected document in this output mode.
  void OutputSelectedInMode(int mode);
  // Page page of the record built from the editor on the preview's surface; true when drawn.
  bool OutputPreviewPage(PageDevice& dc, int page, bool withSlip = true);
  // The stored document id with its payment slip, as the print button sends a slip invoice.
  OutputResult OutputStoredWithSlip(int id);

  void OnPrintInvoiceWithSlip();
  void OnPrintInvoiceWithoutSlip();
  void OnPrintWithDialog();
  void OnFilePrint();
  void OnPrintToPdf();
  void OnPrintPdfAndShow();
  void OnPrintPaymentSlip();
  void OnPrintViaFax();
  void OnPrintDocument();
  void OnPrintButton();
  void OnPrintDocumentSet();
  void OnPrintPdfAndMail();
  void OnSendDocumentCopy();
  void OnSendToLetterService();
  void OnPrintPreview();
  // One invoice-set step (codes of output/InvoiceSet.h), count times where it repeats.
  void OutputByMode(int code, int count);
  // The print button over the documents of the selection lists (m_arrB ID, m_arrC type, m_arrA
  // dispatch).
  void PrintOverviewDocument();
  void OnPrintSelectedDocuments();
  void OnPrintAllUnprinted();

 private:
  // A request on the overview's selection.
  OutputRequest SelectedRequest(int mode) const;
  // The stored document output; one that goes to the letter service takes the selection there.
  OutputResult OutputSelected(const OutputRequest& request);
  void PrintToPdf(bool show);
  void MailSelected(bool copy);
  bool LoadTextDocumentIntoEditor(int dispatch);
  OutputHost& m_host;
  EditedDocument& m_document;
};

}  // namespace kalvo
