/*
 * Brings a stored document into the caller's current document and hands it to printing, mailing or
 * the letter service. The free functions each load first and pass the result, or a null or failed
 * load, on to an outcome whose failure is shown here. SelectedOutput builds their requests from
 * the selection it shares by reference with its caller, so a dispatch kind changed by one run
 * steers the runs after it. An invoice set goes through the same methods, one step at a time.
 */
#include "app/editor/StoredDocumentOutput.h"

#include "app/editor/CurrentDocumentLoad.h"
#include "core/Outcome.h"
#include "core/valuetable/StoredValues.h"
#include "documents/DocumentRecord.h"
#include "messaging/WorkstationIdentity.h"
#include "output/InvoiceSet.h"
#include "output/LetterService.h"

namespace kalvo {

OutputRequest SelectedDocumentRequest(int documentId, int dispatch, int mode) {
  OutputRequest request;
  request.documentId = documentId;
  request.mode = mode;
  request.dispatch = dispatch;
  // Derived from the dispatch kind alone, so a request built for the same document with another
  // kind, such as 0, does not ask for the letter service.
  request.letterServiceAsked = request.dispatch == kDispatchLetterService;
  // Multi-user operation: kalvo.NE in the data folder and no -N.
  request.multiUser = Net().multiUserOn;
  return request;
}

// The pointer returned is current itself, not a copy: the next load into the same record changes
// what it points to. Totals are recalculated only after a successful load; a result of 0 or below
// gives null.
const DocumentRecord* LoadForOutput(DocumentRecord& current, int id) {
  if (LoadDocument(current, id) <= 0) return nullptr;
  current.RecalcTotals();
  return &current;
}

OutputResult OutputStoredDocument(const OutputRequest& request, DocumentRecord& current,
                                  const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  const DocumentRecord* doc = LoadForOutput(current, request.documentId);
  // A failed load still yields a full result from DocumentNotRead, so callers get one kind of
  // answer and the failure is shown once, at the single place below.
  OutputResult result =
      doc ? OutputDocument(request, *doc, printers, prompts) : DocumentNotRead(request, prompts);
  ShowFailure(result.failure);
  return result;
}

MailOutcome MailStoredDocument(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  const DocumentRecord* doc = LoadForOutput(current, request.documentId);
  if (!doc) {
    // The PDF that could not be written and the mail that could not go out.
    ShowFailure(DocumentNotRead(request, prompts).failure);
    // For a copy, the failure reaches the caller only through the NotSent returned.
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
  // SendToLetterService is called even without a document: null stands for an ID of 0 or below, an
  // account not set, or a failed load.
  ShowFailure(SendToLetterService(
      request, read ? LoadForOutput(current, request.documentId) : nullptr, printers, prompts));
}

OutputRequest SelectedOutput::Request(int mode) const {
  return SelectedDocumentRequest(m_selection.id, m_selection.dispatch, mode);
}

OutputResult SelectedOutput::Output(const OutputRequest& request) {
  const OutputResult result = OutputStoredDocument(request, m_current, m_printers, m_prompts);
  // Written through the reference, so the next Request() already carries the letter service and
  // sets letterServiceAsked.
  if (result.toLetterService) m_selection.dispatch = kDispatchLetterService;
  return result;
}

void SelectedOutput::OutputInMode(int mode) {
  // What happened the routine has told through the prompts already.
  static_cast<void>(Output(Request(mode)));
}

void SelectedOutput::PrintToPdf(bool show) {
  OutputRequest request = Request(kModePdf);
  request.openAfterWrite = show;
  static_cast<void>(Output(request));
}

// Bypasses Output, so mailing never changes the selection's dispatch kind.
void SelectedOutput::Mail(bool copy) {
  OutputRequest request = Request(kModePdf);
  request.copy = copy;
  MailStoredDocument(request, m_current, m_printers, m_prompts);
}

void SelectedOutput::SendToLetterService() {
  SendStoredToLetterService(Request(kModePdf), m_current, m_printers, m_prompts);
}

void SelectedOutput::OutputByDispatch() {
  // Serves the routing and the plain output only; Mail and SendToLetterService build their own
  // requests in PDF mode.
  const OutputRequest request = Request(kModeByDocument);
  if (request.dispatch == kDispatchEmail) {
    Mail(false);
    return;
  }
  if (request.dispatch == kDispatchLetterService) {
    SendToLetterService();
    return;
  }
  const OutputResult result = Output(request);
  // Output has already switched the selection to the letter service, so the request built in this
  // call asks for it.
  if (result.toLetterService) SendToLetterService();
}

// With count 3, a code whose token is marked repeated runs three times and another code once. A
// code not in the table also gets one pass, which ends in the default branch and does nothing.
void SelectedOutput::OutputByMode(int code, int count, const std::function<void()>& printDocument) {
  bool repeated = false;
  for (const InvoiceSetToken& t : kInvoiceSetTokens)
    if (t.code == code) repeated = t.repeated;
  const int times = repeated ? count : 1;
  for (int i = 0; i < times; ++i) {
    switch (code) {
      case kSetAutoPrint: printDocument(); break;
      case kSetWithoutSlip: OutputInMode(kModeWithoutSlip); break;
      case kSetWithSlip: OutputInMode(kModeWithSlip); break;
      case kSetPdf: PrintToPdf(false); break;
      case kSetPdfAndMail: Mail(false); break;
      case kSetLetterService: SendToLetterService(); break;
      case kSetSlipOnly: OutputInMode(kModeSlipOnly); break;
      case kSetFax: OutputInMode(kModeFax); break;
      default: break;
    }
  }
}

void SelectedOutput::OutputSet(const std::function<void()>& printDocument) {
  // The runs come expanded by their counts, one call each.
  const ParsedInvoiceSet set = ParseInvoiceSet(Stored().invoiceSetTokens);
  // Passing 1 keeps a count from being applied twice: a step already expanded to three codes would
  // otherwise run nine times.
  for (int code : InvoiceSetRuns(set)) OutputByMode(code, 1, printDocument);
  ShowFailure(BadInvoiceSetName(set));
}

}  // namespace kalvo
