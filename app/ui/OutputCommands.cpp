/*
 * Prints, mails or sends the stored document selected in the store, and draws preview pages from
 * the record built in the editor. A command turns the selection into an OutputRequest, loads that
 * document into the dialog's current record, and hands request, record, printers and a
 * DialogPrompts to the output code, which reaches the user through those prompts. The selected id
 * and dispatch are shared state: the batch commands set them document by document and then take
 * the same path as the print button. Loading overwrites the current record, so a preview needs it
 * rebuilt from the editor first.
 */
#include "app/ui/CommandRegistration.h"

#include "app/ui/AutomationHooks.h"
#include "app/ui/OutputCommands.h"
#include "core/CommandIds.h"

#include <QTextEdit>
#include <cstdio>
#include <string>

#include "documents/DocumentRecord.h"
#include "documents/Placeholders.h"
#include "documents/SideTexts.h"
#include "documents/store/BatchSelection.h"
#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentHooks.h"
#include "app/ui/EditorDocumentFill.h"
#include "app/ui/MailCommands.h"
#include "app/ui/OverviewList.h"
#include "app/ui/PrintCommands.h"
#include "app/ui/SmsCommands.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/valuetable/StoredValues.h"
#include "data/SelectionLists.h"
#include "platform/Decimal.h"
#include "printing/CPrinterSettings.h"
#include "printing/CurrentPrinter.h"
#include "printing/PdfComponent.h"
#include "printing/PrinterRoles.h"
#include "output/InvoiceSet.h"
#include "output/LetterService.h"
#include "output/OutputDocument.h"
#include "output/OutputState.h"
#include "output/PdfMail.h"

namespace kalvo {
namespace {

// The format must take exactly one int. Text beyond 511 characters is cut off.
std::string Format(const char* format, int n) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, n);
  return buf;
}

// Returns a reference into the store, so an assignment changes what the next
// SelectedDocumentRequest picks up.
int& SelectedDocId() { return DocumentStoreDb().m_nSelectedDocId; }

// Keeps the selected document and the editor's type of a batch and puts them back.
struct SelectionKeeper {
  // Restoring in the destructor covers the early returns of the batch commands too, for instance
  // when the user answers No.
  explicit SelectionKeeper(CKentoDlg& dlg) : dlg_(dlg), id_(SelectedDocId()), type_(dlg.DocumentType) {}
  ~SelectionKeeper() {
    SelectedDocId() = id_;
    dlg_.DocumentType = type_;
  }
  CKentoDlg& dlg_;
  int id_;
  int type_;
};

// The stored document with that ID, loaded into current, as the output draws it; null when it
// cannot be read.
const DocumentRecord* LoadForOutput(DocumentRecord& current, int id) {
  // The returned pointer is current itself, so it stays valid only as long as the caller's record
  // and shows later changes to it. The totals are recalculated after the load because loading has
  // just replaced the values.
  if (LoadDocument(current, id) <= 0) return nullptr;
  current.RecalcTotals();
  return &current;
}

// One output-mode command: the whole document in that mode.
void OutputInMode(CKentoDlg& dlg, int mode) {
  DialogPrompts prompts(&dlg);
  OutputStoredDocument(SelectedDocumentRequest(mode), dlg.CurrentDocument(), dlg.RolePrinters,
                       prompts);
}

void PrintToPdf(CKentoDlg& dlg, bool show) {
  OutputRequest request = SelectedDocumentRequest(kModePdf);
  request.openAfterWrite = show;
  DialogPrompts prompts(&dlg);
  OutputStoredDocument(request, dlg.CurrentDocument(), dlg.RolePrinters, prompts);
}

// A copy takes the same path as the first mailing; the flag travels in the request, and
// MailStoredDocument also reads it to decide whether a failed read counts as an outcome.
void MailSelected(CKentoDlg& dlg, bool copy) {
  OutputRequest request = SelectedDocumentRequest(kModePdf);
  request.copy = copy;
  DialogPrompts prompts(&dlg);
  MailStoredDocument(request, dlg.CurrentDocument(), dlg.RolePrinters, prompts);
}

// Takes the text by value because ExpandPlaceholders rewrites it in place; the caller's string
// keeps its placeholders.
std::string Expanded(std::string text, DocumentRecord& doc) {
  ExpandPlaceholders(0, text, doc);
  return text;
}

// SMS and e-mail documents are sent again from the editor: the stored text goes into the
// message control and, expanded, into what is sent.
bool LoadTextDocumentIntoEditor(CKentoDlg& dlg, int dispatch) {
  // The caller's dispatch is 3 for e-mail and 4 for SMS. False means the document could not be
  // read and the user has been told, so the caller must not send.
  DocumentRecord& doc = dlg.CurrentDocument();
  if (!LoadForOutput(doc, SelectedDocId())) {
    ShowMessage(kNoDocumentRead);
    return false;
  }
  Outcome missing;
  const std::string text = ReadDocumentText(doc.DOCTYPE, doc.ID, {}, &missing).text;
  ShowFailure(missing);
  dlg.MessageEditor()->setPlainText(QString::fromStdString(text));
  // The subject is kept twice: expanded for the mail that goes out, and with its placeholders in
  // m_strSubject for the editor.
  if (dispatch == 3) {
    dlg.MailTexts.MessageText = Expanded(text, doc);
    dlg.MailTexts.ExpandedSubject = Expanded(doc.AMERKUNG, doc);
    dlg.Recipient().Set(&RecipientValues::m_strEmail, doc.EMAIL);
    dlg.m_strSubject = doc.AMERKUNG;
  } else {
    dlg.MailTexts.MessageText = Expanded(text, doc);
    dlg.Recipient().Set(&RecipientValues::m_strMobile, doc.HANDY);
  }
  // Has to follow the member changes above, or the controls would not show them.
  dlg.UpdateData(false);
  State().LastAssignedDocumentNumber = doc.DOCNR;
  doc.VERSAND = dispatch;
  doc.AUSGABE = 0;
  return true;
}

void HandToLetterService(CKentoDlg& dlg) { OnSendToLetterService(dlg); }

}  // namespace

// Takes a snapshot: changing the selection afterwards does not alter a request already made.
// Callers overwrite single fields, as OutputStoredWithSlip does with the document id.
OutputRequest SelectedDocumentRequest(int mode) {
  OutputRequest request;
  request.documentId = SelectedDocId();
  request.mode = mode;
  request.dispatch = DocumentStoreDb().m_nSelectedDispatch;
  request.letterServiceAsked = request.dispatch == kDispatchLetterService;
  request.multiUser = MultiUserOperation();
  return request;
}

std::optional<PrinterSettingsBlocks> DialogPrompts::PrintDialog(
    const PrinterSettingsBlocks& printer1) {
  return RunPrintDialog(printer1, dlg_);
}

void DialogPrompts::Tell(const std::string& text) { ShowMessage(text); }

bool DialogPrompts::Confirm(const std::string& question) {
  return ShowMessage(question, MessageButtons::YesNo) == DialogResult::Yes;
}

// These prompts also work without a dialog. The status then goes to the event log, while the other
// methods that test dlg_ do nothing.
void DialogPrompts::ShowStatus(const std::string& text, long docNr) {
  if (dlg_)
    dlg_->ShowStatus(text, docNr);
  else
    LogToEventLog(docNr, text);
}

void DialogPrompts::ClearStatus() {
  if (dlg_) dlg_->SetStatusText({});
}

void DialogPrompts::OutputRecorded(int id) {
  if (dlg_) LoadDocumentForOutput(*dlg_, id);
}

// Feeds the tally that OnPrintButton resets before it starts the output.
void DialogPrompts::NoteOutcome(bool completed) {
  if (dlg_) dlg_->OutputOutcomes.Note(completed);
}

// A document that cannot be read still yields a result, made by DocumentNotRead, so callers get a
// failure in the same form as from a real output. The failure is shown here; callers must not show
// it again.
OutputResult OutputStoredDocument(const OutputRequest& request, DocumentRecord& current,
                                  const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  const DocumentRecord* doc = LoadForOutput(current, request.documentId);
  OutputResult result = doc ? OutputDocument(request, *doc, printers, prompts)
                            : DocumentNotRead(request, prompts);
  ShowFailure(result.failure);
  if (!doc) return result;
  // The overview's selection now goes to the letter service, for the commands after this one.
  if (result.toLetterService) DocumentStoreDb().m_nSelectedDispatch = kDispatchLetterService;
  return result;
}

MailOutcome MailStoredDocument(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  const DocumentRecord* doc = LoadForOutput(current, request.documentId);
  if (!doc) {
    // The PDF that could not be written and the mail that could not go out.
    ShowFailure(DocumentNotRead(request, prompts).failure);
    // A copy that could not be read leaves the tally alone; only a regular mailing counts as not
    // completed.
    if (!request.copy) prompts.NoteOutcome(false);
    return MailOutcome::NotSent;
  }
  const MailResult mailed = PrintPdfAndMail(request, *doc, printers, prompts);
  ShowFailure(mailed.failure);
  return mailed.outcome;
}

void SendStoredToLetterService(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  // Read only once the account is known to be set: its message comes first.
  const bool read = request.documentId > 0 && LetterServiceAccountSet();
  // With no document selected or no account set, the store is not read and a null record is passed
  // on, so SendToLetterService still runs and its failure is shown.
  ShowFailure(SendToLetterService(
      request, read ? LoadForOutput(current, request.documentId) : nullptr, printers, prompts));
}

// Loads nothing from the store, so BuildDocumentRecord must have filled the current record before,
// as OnPrintPreview does. Returns false when nothing was drawn for the requested page.
bool OutputPreviewPage(CKentoDlg& dlg, PageDevice& dc, int page, bool withSlip) {
  OutputRequest request = SelectedDocumentRequest(kModePreview);
  request.previewDc = &dc;
  request.page = page;
  request.withoutSlip = !withSlip;
  // The preview draws the record built from the editor.
  DocumentRecord& doc = dlg.CurrentDocument();
  doc.RecalcTotals();
  DialogPrompts prompts(&dlg);
  const OutputResult result = OutputDocument(request, doc, dlg.RolePrinters, prompts);
  ShowFailure(result.failure);
  return result.pagesDrawn > 0;
}

// Outputs the given id instead of the selected one and leaves the store's selected id as it was.
OutputResult OutputStoredWithSlip(CKentoDlg& dlg, int id) {
  OutputRequest request = SelectedDocumentRequest(kModeWithSlip);
  request.documentId = id;
  // Printing was asked for: a letter-service document goes on paper here too.
  request.letterServiceAsked = true;
  DialogPrompts prompts(&dlg);
  return OutputStoredDocument(request, dlg.CurrentDocument(), dlg.RolePrinters, prompts);
}

void OutputSelectedInMode(CKentoDlg& dlg, int mode) { OutputInMode(dlg, mode); }

void OnPrintInvoiceWithSlip(CKentoDlg& dlg) { OutputInMode(dlg, kModeWithSlip); }
void OnPrintInvoiceWithoutSlip(CKentoDlg& dlg) { OutputInMode(dlg, kModeWithoutSlip); }
void OnPrintWithDialog(CKentoDlg& dlg) { OutputInMode(dlg, kModePrintDialog); }

void OnFilePrint(CKentoDlg& dlg) {
  // The application's printer follows the system default by itself until one is selected, so
  // there is nothing to refresh before the dialog.
  OnPrintWithDialog(dlg);
}

void OnPrintToPdf(CKentoDlg& dlg) { PrintToPdf(dlg, false); }
void OnPrintPdfAndShow(CKentoDlg& dlg) { PrintToPdf(dlg, true); }

void OnPrintPaymentSlip(CKentoDlg& dlg) { OutputInMode(dlg, kModeSlipOnly); }
void OnPrintViaFax(CKentoDlg& dlg) { OutputInMode(dlg, kModeFax); }

// The document type decides first: SMS and e-mail documents go through the editor and return. For
// other types the selected dispatch decides between mail, letter service and ordinary output.
void OnPrintDocument(CKentoDlg& dlg) {
  switch (dlg.DocumentType) {
    case kSms:
      // The provider check is skipped in mail job server mode, where a missing SMS service does
      // not stop the command.
      if (Config().SMSSERVICE == 0 && Options().MailJobServerMode == 0) {
        ShowMessage("Sie haben keinen SMS-Serviceanbieter konfiguriert!");
        return;
      }
      if (LoadTextDocumentIntoEditor(dlg, 4)) SendSmsDocument(dlg);
      return;
    case kEmail:
      if (LoadTextDocumentIntoEditor(dlg, 3)) SendMailDocument(dlg);
      return;
    default:
      break;
  }
  const OutputRequest request = SelectedDocumentRequest(kModeByDocument);
  if (request.dispatch == kDispatchEmail) {
    OnPrintPdfAndMail(dlg);
    return;
  }
  if (request.dispatch == kDispatchLetterService) {
    HandToLetterService(dlg);
    return;
  }
  DialogPrompts prompts(&dlg);
  const OutputResult result =
      OutputStoredDocument(request, dlg.CurrentDocument(), dlg.RolePrinters, prompts);
  // The output itself can find that the document belongs to the letter service.
  // OutputStoredDocument has then already set the selected dispatch, so the new request built for
  // the handover carries letterServiceAsked.
  if (result.toLetterService) HandToLetterService(dlg);
}

void OnPrintButton(CKentoDlg& dlg) {
  // What really happened counts, not the output mark: the store marks a PDF only for a
  // recipient with an e-mail address, and a mailed e-mail document is marked elsewhere.
  dlg.OutputOutcomes = OutputTally();
  if (dlg.DocumentType == kInvoice)
    OnPrintDocumentSet(dlg);
  else
    OnPrintDocument(dlg);
}

// The count applies only to codes marked as repeated in kInvoiceSetTokens. With a count of 3 such
// a code runs three times and one without the mark runs once; a count of 0 skips a repeated code.
// A code that no case names does nothing.
void OutputByMode(CKentoDlg& dlg, int code, int count) {
  bool repeated = false;
  for (const InvoiceSetToken& t : kInvoiceSetTokens)
    if (t.code == code) repeated = t.repeated;
  const int times = repeated ? count : 1;
  for (int i = 0; i < times; ++i) {
    switch (code) {
      case kSetAutoPrint: OnPrintDocument(dlg); break;
      case kSetWithoutSlip: OnPrintInvoiceWithoutSlip(dlg); break;
      case kSetWithSlip: OnPrintInvoiceWithSlip(dlg); break;
      case kSetPdf: OnPrintToPdf(dlg); break;
      case kSetPdfAndMail: OnPrintPdfAndMail(dlg); break;
      case kSetLetterService: OnSendToLetterService(dlg); break;
      case kSetSlipOnly: OnPrintPaymentSlip(dlg); break;
      case kSetFax: OnPrintViaFax(dlg); break;
      default: break;
    }
  }
}

void OnPrintDocumentSet(CKentoDlg& dlg) {
  // The runs come expanded by their counts, one call each.
  const ParsedInvoiceSet set = ParseInvoiceSet(Stored().InvoiceSetTokens);
  // Each run passes a count of 1 because the list already holds a repeated code once per run;
  // passing the count again would multiply the copies.
  for (int code : InvoiceSetRuns(set)) OutputByMode(dlg, code, 1);
  // Comes last, so a bad name in the set is reported after the valid runs have gone out.
  ShowFailure(BadInvoiceSetName(set));
}

void OnPrintPdfAndMail(CKentoDlg& dlg) { MailSelected(dlg, false); }
void OnSendDocumentCopy(CKentoDlg& dlg) { MailSelected(dlg, true); }

void OnSendToLetterService(CKentoDlg& dlg) {
  DialogPrompts prompts(&dlg);
  SendStoredToLetterService(SelectedDocumentRequest(kModePdf), dlg.CurrentDocument(),
                            dlg.RolePrinters, prompts);
}

void OnPrintPreview(CKentoDlg& dlg) {
  // The controls are read into the members first, since the check and the record below work on the
  // members.
  dlg.UpdateData(true);
  // A term whose leading number is 731 or more becomes 0, while 730 stays. Manual dunnings are
  // exempt.
  if (dlg.DocumentType != kManualDunning && LeadingInteger(dlg.m_strPaymentTerm) > 730) {
    dlg.m_strPaymentTerm.assign(1, '0');  // (a literal trips a false GCC 12 warning)
    dlg.UpdateData(false);
  }
  // Must come before the preview opens, because OutputPreviewPage draws this record.
  BuildDocumentRecord(dlg);
  if (IsCorrespondenceType(dlg.DocumentType))
    dlg.MessageEditor()->setFocus();
  OpenDocumentPreview(dlg);
}

// The three lists run in parallel: m_arrB holds the ids, m_arrC the types and m_arrA the dispatch,
// and one index means one document. Callers keep the old selection with a SelectionKeeper, since
// this loop overwrites it.
void PrintOverviewDocument(CKentoDlg& dlg) {
  // A copy, not a reference, so the loop keeps its entries even if a command it runs changes the
  // shared lists.
  const SelectionListsRecord lists = SelectionLists();
  for (size_t i = 0; i < lists.m_arrB.size(); ++i) {
    SelectedDocId() = int(lists.m_arrB[i]);
    // Without a matching type entry the document is treated as an invoice and so goes through the
    // document set.
    dlg.DocumentType = i < lists.m_arrC.size() ? int(lists.m_arrC[i]) : kInvoice;
    // Only e-mail is carried over; another dispatch becomes 0, and OnPrintDocument then leaves it
    // to the output's result whether the document goes to the letter service.
    DocumentStoreDb().m_nSelectedDispatch =
        i < lists.m_arrA.size() && lists.m_arrA[i] == kDispatchEmail ? kDispatchEmail : 0;
    OnPrintButton(dlg);
  }
}

void OnPrintSelectedDocuments(CKentoDlg& dlg) {
  std::vector<OverviewSelection> rows = SelectedOverviewDocuments(dlg);
  if (rows.empty()) return;
  const std::string question =
      rows.size() == 1
          ? std::string("Sollen wirklich das selektierte Dokument gedruckt bzw. versendet werden?")
          : Format("Sollen wirklich alle %d selektierten Dokumente gedruckt bzw. versendet werden?",
                   int(rows.size()));
  if (ShowMessage(question, MessageButtons::YesNo) != DialogResult::Yes) return;
  // Made after the question and before the loop, so the user's own selection and editor type come
  // back when the batch ends.
  SelectionKeeper keep(dlg);
  SelectionListsRecord& lists = SelectionLists();
  lists.RemoveAll();
  for (const OverviewSelection& row : rows) {
    // Skipped before the first push, so the three lists stay equally long and their indexes keep
    // matching.
    if (row.id <= 0) continue;
    lists.m_arrB.push_back(unsigned(row.id));
    lists.m_arrA.push_back(unsigned(row.dispatch));
    lists.m_arrC.push_back(unsigned(row.type));
  }
  PrintOverviewDocument(dlg);
  SelectionLists().RemoveAll();
}

void OnPrintAllUnprinted(CKentoDlg& dlg) {
  // Made before the queue is filled, so each return below puts the selection back.
  SelectionKeeper keep(dlg);
  const int count = QueueUnsentDocuments();
  if (count == 0) {
    dlg.ShowStatus("Derzeit stehen keine ungedruckte oder unversendete Dokumente zur Bearbeitung");
    return;
  }
  if (ShowMessage(Format("Wollen Sie wirklich alle %d Dokumente drucken oder versenden?", count),
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  PrintOverviewDocument(dlg);
  RefillOverview(dlg);
  dlg.ShowStatus(Format("%d Dokument(e) wurden gedruckt oder versendet.", count));
}

// The PDF button and the show-PDF command share a handler. The print button and the print command
// do not: the button resets the tally and prints the whole set for an invoice, while the command
// goes straight to OnPrintDocument.
void RegisterOutputCommands() {
  using Handler = void (*)(CKentoDlg&);
  const std::pair<int, Handler> commands[] = {
      {cmd::PrintInvoiceWithSlip, OnPrintInvoiceWithSlip},
      {cmd::PrintInvoiceWithoutSlip, OnPrintInvoiceWithoutSlip},
      {cmd::PrintWithDialog, OnPrintWithDialog},
      {cmd::FilePrint, OnFilePrint},
      {cmd::PrintToPdf, OnPrintToPdf},
      {cmd::PrintPdfAndShow, OnPrintPdfAndShow},
      {idc::PdfButton, OnPrintPdfAndShow},
      {cmd::PrintPaymentSlip, OnPrintPaymentSlip},
      {cmd::PrintViaFax, OnPrintViaFax},
      {cmd::PrintDocument, OnPrintDocument},
      {idc::PrintButton, OnPrintButton},
      {cmd::PrintDocumentSet, OnPrintDocumentSet},
      {cmd::PrintPdfAndMail, OnPrintPdfAndMail},
      {cmd::SendDocumentCopy, OnSendDocumentCopy},
      {cmd::PrintSelectedDocuments, OnPrintSelectedDocuments},
      {cmd::PrintAllUnprinted, OnPrintAllUnprinted},
      {cmd::SendToLetterService, OnSendToLetterService},
      {cmd::PrintPreview, OnPrintPreview},
  };
  for (auto [id, handler] : commands) CKentoDlg::RegisterCommand(id, handler);
}

}  // namespace kalvo
