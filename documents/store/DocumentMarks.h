#pragma once
// Deleting a stored document and the marks other commands leave on stored documents: the
// dunning level reached, the paid date of dunned invoices, the first output.
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

struct DocumentRecord;

// The header row and its item rows, in one transaction where both live in one data source (the
// item rows through the line source). keepHeader (the change command) deletes only the item
// rows. Ok when everything was deleted; else nothing was, and the failure (logged, not shown)
// is for the caller to show.
Outcome DeleteDocument(int id, bool keepHeader = false);

// What a mark wrote, and what the user is told of it in order: each failure logged, none shown.
struct [[nodiscard]] MarksWritten {
  int count = 0;  // as each function says
  std::vector<std::string> messages;
};

// MAHNUNG = level and MAHNDAT = today on every invoice whose ID the selection lists hold (b).
// count: the invoices whose update ran (0 for an empty list); a failed one does not stop the rest.
MarksWritten SetDunningLevel(int level);
// The same for the invoices of one dunning letter.
MarksWritten SetDunningLevel(int level, const std::vector<unsigned>& ids);

// The invoices a dunning letter lists (their numbers lead its lines' KURZBEZ) get the paid date.
// count: the number of the letter's lines; 0 when the date is 0. The first argument is not used.
MarksWritten SetDocumentPaid(int kind, int paidDate, const DocumentRecord& letter);

// Records the first output of doc on its stored row id, output in outputMode: AUSGABE = dispatch
// way + 1 (e-mail for a PDF of a document that is no SMS or e-mail). count 1 when it was written.
MarksWritten SetDocumentOutput(int id, int outputMode, const DocumentRecord& doc);

}  // namespace kalvo
