#pragma once
// A stored document's way out as the save, the mail store and the output commands take it:
// loaded into the caller's current document, then handed to the output routine.
#include "output/OutputDocument.h"
#include "output/PdfMail.h"

namespace kalvo {

struct DocumentRecord;
struct LoadedPrinterSet;

// A command's request on the overview's selected document (documentId) with the dispatch kind the
// overview shows for it, in mode.
OutputRequest SelectedDocumentRequest(int documentId, int dispatch, int mode);
// The stored document with that ID, loaded into current, as the output draws it; null when it
// cannot be read.
const DocumentRecord* LoadForOutput(DocumentRecord& current, int id);
// Load the request's stored document into current (the caller's current document), then output
// it on the printers of printers' roles, or tell the caller it goes to the letter service. Why
// it failed is shown here, when the run ends; the output's result keeps it.
OutputResult OutputStoredDocument(const OutputRequest& request, DocumentRecord& current,
                                  const LoadedPrinterSet& printers, OutputPrompts& prompts);
MailOutcome MailStoredDocument(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts);
void SendStoredToLetterService(const OutputRequest& request, DocumentRecord& current,
                               const LoadedPrinterSet& printers, OutputPrompts& prompts);

}  // namespace kalvo
