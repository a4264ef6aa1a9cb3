#pragma once
// The output commands of the main dialog: the print modes, the print button and the invoice
// set, PDF and PDF + e-mail, the e-mail copy, the letter service, the print preview and the
// batch commands over the selected or the unprinted documents. What the editor's other parts
// must do for a command (build the record, open the preview, send a text document) it tells by
// signals.
#include <QObject>
#include <span>
#include <string>

#include "app/editor/EditedDocument.h"
#include "app/editor/StoredDocumentOutput.h"
#include "app/editor/StoredMessage.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/PartCommand.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"
#include "output/PdfMail.h"

namespace kalvo {

class EditExchange;
class OverviewListCommands;
class OverviewPart;
class OverviewRefill;
class PageDevice;
class StatusDisplay;
class WindowControls;
struct LoadedPrinterSet;

// The output commands as a part of the main window.
class OutputCommands : public QObject {
  Q_OBJECT
 public:
  // current: the document the commands output, loaded from the store or built from the editor;
  // printers: the printers of the profile's roles; prompts: the window's side of an output run;
  // outcomes: what the outputs of the print command now running really did.
  OutputCommands(const WindowControls& controls, const StatusDisplay& status,
                 const EditExchange& exchange, OverviewPart& overview,
                 OverviewListCommands& overviewList, OverviewRefill& refill,
                 DocumentRecord& current, const LoadedPrinterSet& printers, OutputPrompts& prompts,
                 OutputTally& outcomes, EditedDocument& document);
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
  // The print button over the documents of the selection lists (b ID, c type, a
  // dispatch).
  void PrintOverviewDocument();
  void OnPrintSelectedDocuments();
  void OnPrintAllUnprinted();

 signals:
  // The stored e-mail or SMS document is in the editor; its texts are what is sent.
  void storedMessageLoaded(const StoredMessage& message);
  // The text document in the editor is to be sent as its send command sends it.
  void messageToSend(bool email);
  // The current document is to be built from the editor, and then previewed.
  void currentDocumentWanted();
  void previewWanted();

 private:
  bool LoadTextDocumentIntoEditor(bool email);
  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  OverviewPart& m_overview;
  OverviewListCommands& m_overviewList;
  OverviewRefill& m_refill;
  DocumentRecord& m_current;
  const LoadedPrinterSet& m_printers;
  OutputPrompts& m_prompts;
  OutputTally& m_outcomes;
  EditedDocument& m_document;
  // The overview's selected document, output.
  SelectedOutput m_output;
};

}  // namespace kalvo
