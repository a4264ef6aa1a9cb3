#pragma once
// The letter service: a stored document as a PDF with the service's hidden data lines on
// page 1, mailed to the service's address.
#include "core/Outcome.h"

namespace kalvo {

struct DocumentRecord;
struct LoadedPrinterSet;
struct OutputRequest;
class OutputPrompts;

// The profile names a user of the letter service's partner.
bool LetterServiceAccountSet();

// The whole command for the request's document, loaded as doc (null when it could not be
// read), its PDF written as PrintPdfAndMail writes it; the outcome is in the status line and
// the event log, and why it failed is returned for the command to show.
Outcome SendToLetterService(const OutputRequest& request, const DocumentRecord* doc,
                         const LoadedPrinterSet& printers, OutputPrompts& prompts);

}  // namespace kalvo
