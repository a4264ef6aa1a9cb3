/*
 * Takes a stored document from its ID to paper, mail or letter service: it is loaded into the
 * caller's record, its totals are recomputed, an output routine gets it, and the failure that
 * comes back is shown. The output and mail routes build their result with DocumentNotRead when
 * loading fails, so the caller gets an answer either way.
 */
#include "app/ui/editor/StoredDocumentOutput.h"

#include "app/ui/editor/CurrentDocumentLoad.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "core/Outcome.h"
#include "documents/DocumentRecord.h"
#include "output/LetterService.h"

namespace kalvo {

OutputRequest SelectedDocumentRequest(int documentId, int dispatch, int mode) {
  OutputRequest request;
  request.documentId = documentId;
  request.mode = mode;
  request.dispatch = dispatch;
  // Derived from the field set just before, so dispatch has to be assigned first.
  request.letterServiceAsked = request.dispatch == kDispatchLetterService;
  request.multiUser = MultiUserOperation();
  return request;
}

const DocumentRecord* LoadForOutput(DocumentRecord& current, int id) {
  // Zero and negative results both mean not read. Otherwise the pointer returned is current
  // itself, valid only while the caller's record lives and until the next load changes it.
  if (LoadDocument(current, id) <= 0) return nullptr;
  current.RecalcTotals();
  return &current;
}

OutputResult OutputStoredDocument(const OutputRequest& request, DocumentRecord& current,
                                  const LoadedPrinterSet& printers, OutputPrompts& prompts) {
  const DocumentRecord* doc = LoadForOutput(current, request.documentId);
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
    // A request for a copy leaves the noted outcome alone.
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
  // Without an ID or an account, current stays untouched and the service routine is called with
  // null.
  ShowFailure(SendToLetterService(
      request, read ? LoadForOutput(current, request.documentId) : nullptr, printers, prompts));
}

}  // namespace kalvo
