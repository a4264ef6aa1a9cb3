#pragma once
// Saving a document: its header row, with the next number of its sequence, and its item rows.
// A save stores the whole document or nothing: header and item rows are written in one
// transaction that holds the store's write lock from drawing the number to the commit, and any
// failure rolls all of it back, is then reported (with the statement) and returns 0. The lock
// is waited for at most DOKUSPERRWARTEZEIT seconds.
#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "documents/ItemLine.h"
#include "documents/DocumentRecord.h"
#include "core/Outcome.h"

namespace kalvo {

// What the header row is written from: a record's header columns as the editor hands them, with
// ID 0 for a new row, -1 for a new row under the imported number, else the row to update;
// DOCDATUM below 1 for EditorDocumentDate; DOCNR 0 for no explicit number; ZEICHEN1 the VAT
// amount (invoices only). Amounts: EBETRAG the final amount, SEBETRAG the skonto amount (the
// save stores the total before skonto and the amount after it, except for dunning letters).
struct DocumentHeaderValues : DocumentRecord {
  DocumentHeaderValues() { NUM1 = 0; }
};

// The SELDATUM a header keeps of a recipient's date: a date of 1900 to 2100, as the recipient's
// date field shows it; 0 (none) for what that field cannot show.
int KeptSelectionDate(int date);

// The program-wide values the save reads, handed over explicitly.
struct DocumentSaveContext {
  bool changeMode = false;           // a stored document is saved again (F4)
  int importedDocNr = 0;             // the number of a row written with ID -1
  int editorDocumentDate = 0;        // the editor's date field
  int currentProfileNumber = 0;      // KONFIGNR
  int grossMode = 0;                 // NUM2
  int itemRowLines = 0;              // 1: a designation loses its line breaks
  std::string defaultPaymentMethod;  // takes the place of payment code 77
};
// The context from the values the program keeps (gross mode, item row lines, the value table's
// default payment method, the imported number); change mode off, dates and profile number 0.
DocumentSaveContext CurrentSaveContext();

// Held by a save from its start to its end, on every way out: a save started while another
// holds it (a dialog's event loop inside the first) returns 0 and writes nothing.
class SaveRunGuard {
 public:
  SaveRunGuard();
  ~SaveRunGuard();
  SaveRunGuard(const SaveRunGuard&) = delete;
  SaveRunGuard& operator=(const SaveRunGuard&) = delete;
  bool Held() const { return m_held; }  // false: another save runs
  static bool Running();

 private:
  bool m_held;
};

// The EBETRAG and SEBETRAG the header row keeps for what the editor passes (its final amount
// and the skonto amount): with skonto, the total before it and the amount payable with it.
// The overview shows the stored EBETRAG, whether it has just been saved or read back.
std::pair<double, double> StoredAmounts(const DocumentHeaderValues& values);

// Runs once every row is written, before the commit, with the row's ID: what must exist beside
// the stored document (its text file) is put in place here. An error text refuses the commit: the
// save rolls back, fails with the text and stores nothing.
using SaveCommitStep = std::function<std::optional<std::string>(int documentId)>;

// What a save stored: the row's ID (0 when nothing was stored) and the number it drew for a
// new row (0 when the row kept the number it had or was given). Texts are checked against the
// store's column widths before anything is written.
struct [[nodiscard]] SavedDocument {
  int id = 0;
  int number = 0;
  // Why nothing was stored, logged, for the caller to show once the store is free again: a text
  // that does not fit its column (too long, or with a NUL) is Refused, a source that cannot be
  // opened Unreachable, a lock not granted in time Locked, a failed statement Statement. A save
  // that another save of this program is running refuses silently (success, id 0).
  Outcome failure;
  // What the user is told before the failure, in order, whether the save stored or not: a
  // designation part longer than its column.
  std::vector<std::string> messages;
  bool Refused() const { return failure.Kind() == FailureKind::Refused; }
};

// The whole document: header row, and its item rows from the lines (as SaveDocumentLines takes
// them). In change mode the old item rows are replaced in the same
// transaction, so a failed change keeps them.
SavedDocument SaveDocument(const DocumentHeaderValues& header,
                           const std::vector<ItemLine>& itemLines,
                           const DocumentSaveContext& context,
                           const SaveCommitStep& beforeCommit = {});

// The header row alone (documents without item rows). Result as SaveDocument.
SavedDocument SaveDocumentHeader(const DocumentHeaderValues& header,
                                 const DocumentSaveContext& context,
                                 const SaveCommitStep& beforeCommit = {});

// Item rows under a stored header, all of them or none, from the lines' texts (quantity with an
// optional unit, KURZBEZ, BEZEICH, MWST, PREIS, STAFFEL). In change mode the document's old rows
// are replaced. Result as SaveDocument: id is documentId once stored, number 0.
SavedDocument SaveDocumentLines(int documentId, const std::vector<ItemLine>& itemLines,
                                const DocumentSaveContext& context);

}  // namespace kalvo
