#pragma once
// The dunning run: unpaid, overdue invoices become dunning letters, one per customer and level,
// and the invoices on a stored letter record the level they reached. Each invoice, then its
// letter, becomes the caller's current document: the letter is saved in the invoice's gross mode
// and its backup PDF is made of it.
#include <string>

namespace kalvo {

struct DocumentRecord;

// What the run asks of its caller; as it stands, every letter is made, none gets a PDF and what
// went wrong stays in the event log.
class DunningRunObserver {
 public:
  virtual ~DunningRunObserver() = default;
  // Called before each letter with the invoices of the level handled so far and the level's
  // count; false ends the run there. A letter is stored and its invoices marked before the next
  // call, so a stopped run leaves no letter without its marks.
  virtual bool Progress(int level, int done, int total);
  // A letter was stored under id: the document the run acts on from now on.
  virtual void LetterStored(int id);
  // Writes the letter just made current as its PDF backup copy, when one is configured.
  virtual void WriteBackupPdf();
  // A letter was not made (its invoice or its stored row not found, the save failed); the run
  // goes on, so the user is told now.
  virtual void Tell(const std::string& text);
};

// Levels 3 (only when its stage has waiting days), 2 and 1, in this order, so an invoice raised
// to level 1 now is not taken for level 2 as well. The number of invoices selected; a stopped
// run counts those of its last level it came to.
int GenerateDunnings(DocumentRecord& current, DunningRunObserver& observer);
inline int GenerateDunnings(DocumentRecord& current) {
  DunningRunObserver quiet;
  return GenerateDunnings(current, quiet);
}

// The invoices of the display period due for letter `level` (1 to 3) into the selection lists,
// then their letters. The number selected.
int SelectDunningCandidates(int level, DocumentRecord& current, DunningRunObserver& observer);
inline int SelectDunningCandidates(int level, DocumentRecord& current) {
  DunningRunObserver quiet;
  return SelectDunningCandidates(level, current, quiet);
}

// The letters of the invoices in the selection lists.
void CreateDunningDocuments(int level, DocumentRecord& current, DunningRunObserver& observer);

// True when the last GenerateDunnings was stopped through the progress step.
bool DunningRunStopped();

}  // namespace kalvo
