/*
 * Leads the main window's print, PDF, fax, mail and letter-service commands to m_output, which
 * does the output from the current record. SMS and e-mail documents branch off in OnPrintDocument:
 * their stored text is loaded into the editor and a signal asks for the sending. The batch
 * commands work through the shared selection lists and make each entry the selected document
 * before they run the print button's path for it. Selection and type are therefore borrowed during
 * a batch, and SelectionKeeper puts them back at its end. The preview builds its own request and
 * draws page by page.
 */
#include "app/ui/output/OutputCommands.h"

#include <QTextEdit>
#include <cstdio>
#include <string>

#include "app/editor/StoredDocumentOutput.h"
#include "app/mail/TextDocumentSend.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/editor/EditorDocumentFill.h"
#include "app/ui/editor/EditorText.h"
#include "app/ui/output/PrintCommands.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/SelectionLists.h"
#include "documents/DocumentRecord.h"
#include "documents/store/BatchSelection.h"
#include "output/InvoiceSet.h"
#include "output/LetterService.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"
#include "output/PdfMail.h"
#include "platform/Decimal.h"
#include "printing/CPrinterSettings.h"
#include "printing/CurrentPrinter.h"
#include "printing/PdfComponent.h"
#include "printing/PrinterRoles.h"

namespace kalvo {
namespace {

// The format must hold exactly one %d. Text beyond 511 bytes is cut off, not overrun, because
// snprintf is given the buffer's size.
std::string Format(const char* format, int n) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// Keeps the selected document and the editor's type of a batch and puts them back.
struct SelectionKeeper {
  SelectionKeeper(OverviewPart& overview, EditedDocument& document)
      : overview(overview),
        document(document),
        id(overview.SelectedDocument()),
        type(document.Type()) {}
  // Runs on every way out of a batch, early returns included, so a keeper has to be created before
  // the first SelectDocument or SetActingType.
  ~SelectionKeeper() {
    overview.SelectDocument(id);
    document.SetActingType(type);
  }
  OverviewPart& overview;
  EditedDocument& document;
  int id;
  int type;
};

}  // namespace

// m_output is given the same record, printers and prompts that OutputPreviewPage hands to
// OutputDocument.
OutputCommands::OutputCommands(const WindowControls& controls, const StatusDisplay& status,
                               const EditExchange& exchange, OverviewPart& overview,
                               OverviewListCommands& overviewList, OverviewRefill& refill,
                               DocumentRecord& current, const LoadedPrinterSet& printers,
                               OutputPrompts& prompts, OutputTally& outcomes,
                               EditedDocument& document)
    : m_controls(controls),
      m_status(status),
      m_exchange(exchange),
      m_overview(overview),
      m_overviewList(overviewList),
      m_refill(refill),
      m_current(current),
      m_printers(printers),
      m_prompts(prompts),
      m_outcomes(outcomes),
      m_document(document),
      m_output(overview.Selection(), current, printers, prompts) {}

// SMS and e-mail documents are sent again from the editor: the stored text goes into the
// message control and, expanded, into what is sent.
bool OutputCommands::LoadTextDocumentIntoEditor(bool email) {
  const std::optional<StoredMessage> message =
      LoadStoredMessage(m_current, m_overview.SelectedDocument(), email);
  // Without a stored message the editor and the document stay untouched, and the caller sends
  // nothing.
  if (!message) return false;
  SetEditorText(m_controls.ControlAs<QTextEdit>(idc::MessageEditor),
                QString::fromStdString(message->text));
  // Emitted before m_document takes the message, so a directly connected slot still finds the
  // document's earlier values.
  emit storedMessageLoaded(*message);
  TakeStoredMessage(*message, m_document);
  // Comes last, so that the controls show what TakeStoredMessage has just put into the document.
  m_exchange.Show();
  return true;
}

// Draws one page on the caller's device and returns false when nothing was drawn, for instance for
// a page past the end. A failure is shown here as well.
bool OutputCommands::OutputPreviewPage(PageDevice& dc, int page, bool withSlip) {
  OutputRequest request = m_output.Request(kModePreview);
  request.previewDc = &dc;
  request.page = page;
  request.withoutSlip = !withSlip;
  // The preview draws the record built from the editor.
  DocumentRecord& doc = m_current;
  // doc is a reference: the recalculated totals stay in the current record after the preview.
  doc.RecalcTotals();
  const OutputResult result = OutputDocument(request, doc, m_printers, m_prompts);
  ShowFailure(result.failure);
  return result.pagesDrawn > 0;
}

OutputResult OutputCommands::OutputStoredWithSlip(int id) {
  OutputRequest request = m_output.Request(kModeWithSlip);
  // The document is named by its id, so the overview's selection is not moved for it.
  request.documentId = id;
  // Printing was asked for: a letter-service document goes on paper here too.
  request.letterServiceAsked = true;
  return m_output.Output(request);
}

void OutputCommands::OutputSelectedInMode(int mode) { m_output.OutputInMode(mode); }

void OutputCommands::OnPrintInvoiceWithSlip() { OutputSelectedInMode(kModeWithSlip); }
void OutputCommands::OnPrintInvoiceWithoutSlip() { OutputSelectedInMode(kModeWithoutSlip); }
void OutputCommands::OnPrintWithDialog() { OutputSelectedInMode(kModePrintDialog); }

void OutputCommands::OnFilePrint() {
  // The application's printer follows the system default by itself until one is selected, so
  // there is nothing to refresh before the dialog.
  OnPrintWithDialog();
}

void OutputCommands::OnPrintToPdf() { m_output.PrintToPdf(false); }
void OutputCommands::OnPrintPdfAndShow() { m_output.PrintToPdf(true); }

void OutputCommands::OnPrintPaymentSlip() { OutputSelectedInMode(kModeSlipOnly); }
void OutputCommands::OnPrintViaFax() { OutputSelectedInMode(kModeFax); }

void OutputCommands::OnPrintDocument() {
  // During a batch this is the acting type set for the entry, not the type the user had in the
  // editor.
  switch (m_document.Type()) {
    case kSms:
      // Asked before the stored text is loaded: without an SMS service the editor keeps what it
      // holds.
      if (const std::optional<std::string> missing = SmsServiceMissing()) {
        ShowMessage(*missing);
        return;
      }
      if (LoadTextDocumentIntoEditor(false)) emit messageToSend(false);
      return;
    case kEmail:
      if (LoadTextDocumentIntoEditor(true)) emit messageToSend(true);
      return;
    default:
      break;
  }
  // Reached by paper documents only; both text types have returned above, whether or not their
  // message could be loaded.
  m_output.OutputByDispatch();
}

// The tally starts afresh on each call. A batch calls this once per entry, so afterwards the tally
// speaks of the last document alone.
void OutputCommands::OnPrintButton() {
  // What really happened counts, not the output mark: the store marks a PDF only for a
  // recipient with an e-mail address, and a mailed e-mail document is marked elsewhere.
  m_outcomes = OutputTally();
  if (m_document.Type() == kInvoice)
    OnPrintDocumentSet();
  else
    OnPrintDocument();
}

void OutputCommands::OutputByMode(int code, int count) {
  // The callback leads back to OnPrintDocument, so that the SMS and e-mail branches stay in one
  // place.
  m_output.OutputByMode(code, count, [this] { OnPrintDocument(); });
}

void OutputCommands::OnPrintDocumentSet() {
  m_output.OutputSet([this] { OnPrintDocument(); });
}

void OutputCommands::OnPrintPdfAndMail() { m_output.Mail(false); }
void OutputCommands::OnSendDocumentCopy() { m_output.Mail(true); }
void OutputCommands::OnSendToLetterService() { m_output.SendToLetterService(); }

void OutputCommands::OnPrintPreview() {
  // The edits are taken first, since the term checked below must be the one now in the window.
  m_exchange.Take();
  std::string& term = m_document.Conditions().paymentTerm;
  // A term above 730 becomes "0": 730 stays, 731 is replaced. Show() then brings the change back
  // into the window. A manual dunning keeps its term whatever the number.
  if (m_document.Type() != kManualDunning && LeadingInteger(term) > 730) {
    term = std::string(1, '0');  // (a literal trips a false GCC 12 warning)
    m_exchange.Show();
  }
  // The record is asked for before the preview, because OutputPreviewPage draws from that record
  // and not from the controls.
  emit currentDocumentWanted();
  if (IsCorrespondenceType(m_document.Type())) m_controls.Control(idc::MessageEditor)->setFocus();
  emit previewWanted();
}

void OutputCommands::PrintOverviewDocument() {
  // A copy, so the loop does not depend on what happens to the shared lists while documents are
  // being output.
  const SelectionListsRecord lists = SelectionLists();
  for (size_t i = 0; i < lists.b.size(); ++i) {
    m_overview.SelectDocument(int(lists.b[i]));
    // The three lists run in parallel: b holds the ids, c the types, a the dispatch. Where c is
    // shorter than b, the entry counts as an invoice.
    m_document.SetActingType(i < lists.c.size() ? int(lists.c[i]) : kInvoice);
    m_overview.SetSelectedDispatch(
        i < lists.a.size() && lists.a[i] == kDispatchEmail ? kDispatchEmail : 0);
    // Selection, type and dispatch must be set by now: the button's path picks document set or
    // single document by the type.
    OnPrintButton();
  }
}

void OutputCommands::OnPrintSelectedDocuments() {
  std::vector<OverviewSelection> rows = m_overviewList.SelectedDocuments();
  if (rows.empty()) return;
  const std::string question =
      rows.size() == 1
          ? std::string("Sollen wirklich das selektierte Dokument gedruckt bzw. versendet werden?")
          : Format("Sollen wirklich alle %d selektierten Dokumente gedruckt bzw. versendet werden?",
                   int(rows.size()));
  // Up to here nothing has been changed, so a No needs no restoring.
  if (ShowMessage(question, MessageButtons::YesNo) != DialogResult::Yes) return;
  SelectionKeeper keep(m_overview, m_document);
  SelectionListsRecord& lists = SelectionLists();
  // The lists are shared, and leftovers of an earlier use would be printed along with the chosen
  // rows.
  lists.RemoveAll();
  for (const OverviewSelection& row : rows) {
    // Skipped before the first push_back, which keeps the three lists at equal length and each
    // index on one document.
    if (row.id <= 0) continue;
    lists.b.push_back(unsigned(row.id));
    lists.a.push_back(unsigned(row.dispatch));
    lists.c.push_back(unsigned(row.type));
  }
  PrintOverviewDocument();
  SelectionLists().RemoveAll();
}

void OutputCommands::OnPrintAllUnprinted() {
  // Made before anything else, so the selection returns also when nothing is queued or the user
  // says No.
  SelectionKeeper keep(m_overview, m_document);
  const QueriedRows queued = QueueUnsentDocuments();
  // The overview shows every document again afterwards, as it always has.
  m_overview.Query().headerWhere.clear();
  // Shown before the count is looked at, so the query's messages appear even when it brought no
  // rows.
  ShowMessages(queued.Messages());
  const int count = queued.rows;
  if (count == 0) {
    m_status.Show("Derzeit stehen keine ungedruckte oder unversendete Dokumente zur Bearbeitung",
                  0);
    return;
  }
  if (ShowMessage(Format("Wollen Sie wirklich alle %d Dokumente drucken oder versenden?", count),
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  PrintOverviewDocument();
  // Run before the status text is set, as in the dunning run, so that the refill's summary does
  // not replace the count.
  m_refill.Run();
  m_status.Show(Format("%d Dokument(e) wurden gedruckt oder versendet.", count), 0);
}

std::span<const PartCommand<OutputCommands>> OutputCommands::Commands() {
  using C = OutputCommands;
  // Static, because the returned span only points at the table. Menu commands and button ids stand
  // side by side, and two ids may share a handler, as PrintPdfAndShow and PdfButton do.
  static const PartCommand<C> commands[] = {
      {cmd::PrintInvoiceWithSlip, &C::OnPrintInvoiceWithSlip},
      {cmd::PrintInvoiceWithoutSlip, &C::OnPrintInvoiceWithoutSlip},
      {cmd::PrintWithDialog, &C::OnPrintWithDialog},
      {cmd::FilePrint, &C::OnFilePrint},
      {cmd::PrintToPdf, &C::OnPrintToPdf},
      {cmd::PrintPdfAndShow, &C::OnPrintPdfAndShow},
      {idc::PdfButton, &C::OnPrintPdfAndShow},
      {cmd::PrintPaymentSlip, &C::OnPrintPaymentSlip},
      {cmd::PrintViaFax, &C::OnPrintViaFax},
      {cmd::PrintDocument, &C::OnPrintDocument},
      {idc::PrintButton, &C::OnPrintButton},
      {cmd::PrintDocumentSet, &C::OnPrintDocumentSet},
      {cmd::PrintPdfAndMail, &C::OnPrintPdfAndMail},
      {cmd::SendDocumentCopy, &C::OnSendDocumentCopy},
      {cmd::PrintSelectedDocuments, &C::OnPrintSelectedDocuments},
      {cmd::PrintAllUnprinted, &C::OnPrintAllUnprinted},
      {cmd::SendToLetterService, &C::OnSendToLetterService},
      {cmd::PrintPreview, &C::OnPrintPreview},
  };
  return commands;
}

}  // namespace kalvo
