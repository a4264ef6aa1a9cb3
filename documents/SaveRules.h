#pragma once
// The rules of saving the editor's document, apart from its widgets: the dialog reads itself into
// a snapshot, these decide and store, and the dialog shows what came back. A serial save runs
// one pass per marked address; an invoice without lines then takes each customer's template.
#include <optional>
#include <string>
#include <vector>

#include "documents/EditorTotals.h"
#include "documents/ItemLine.h"
#include "documents/SaveHeader.h"
#include "documents/store/DocumentSaving.h"

namespace kalvo {

enum class SaveMode { New, Change };

// The fields a save may set right before its passes, and the document a receipt or a manual
// dunning letter refers to (the invoice loaded last).
struct SaveFields {
  int type = 0;
  SaveMode mode = SaveMode::New;
  std::string paymentTerm, discountPercent, skontoPercent, subject, reference;
  std::string messageText;
  int referredDate = 0, referredNumber = 0;
  int manualDunningStage = 0;
};

// What the fields became, or why the save does not start.
struct SavePreparation {
  SaveFields fields;
  std::string termByRule;  // the payment term after its rule, before a referred date replaces it
  std::optional<std::string> refusal;
  bool focusSubject = false;  // the refusal is about the receipt's amount
};
SavePreparation PrepareEditorSave(const SaveFields& fields);

// The question before a serial save over the marked addresses; nullopt when there is none.
std::optional<std::string> SerialSaveQuestion(SaveMode mode, int markedAddresses);
// An invoice saved without lines over marked addresses takes each customer's template.
bool SerialTemplateMode(SaveMode mode, int type, int gridRows);

// The editor as one pass of a save reads it: every field read once, as the save stores it.
struct EditorSnapshot {
  SaveMode mode = SaveMode::New;
  EditorHeader values;          // the header fields as read (record.DOCTYPE the document type)
  int date = 0;                 // the date field
  std::vector<ItemLine> lines;  // the grid's rows as ReadEditorLines gives them
  std::string messageText;      // the message editor, lines joined by CRLF
  int today = 0, now = 0;
  int profileNumber = 1;
  DocumentSaveContext context;      // the store's context before this pass
  // Change mode: the stored document and what its overview row shows (no row: number 0).
  int selectedId = 0;
  bool storedRowFound = false;
  int storedNumber = 0;
  int storedPaidDate = 0;
};

enum class SaveResult { Stored, Refused, StoreFailed };

struct SaveOutcome {
  SaveResult result = SaveResult::Refused;
  int id = 0;                      // the stored row
  int number = 0;                  // its document number (drawn or kept)
  // Once the pass went to the store: the number it drew, 0 for none. The caller keeps it as the
  // number later log entries name.
  std::optional<int> drawnNumber;
  EditorHeader values;             // as the pass completed them
  DocumentHeaderValues header;     // the row as stored
  std::optional<std::string> dateText;  // the date field's new text: a new save is of today
  std::vector<std::string> messages;    // to show, in order (the store's failure among them)
};

// The amounts a save stores for its lines, as the editor's totals give them: the final amount
// after skonto (EBETRAG as handed to the store), the skonto amount (SEBETRAG) and the VAT total
// (ZEICHEN1). Whoever stores a document takes them from here, so its header says what its lines
// give.
struct LineAmounts {
  double finalAmount = 0.0;
  double skontoAmount = 0.0;
  double tax = 0.0;
};
LineAmounts AmountsOfLines(std::vector<ItemLine> lines, EditorConditions conditions);

// The grid's rows of a document of the type as a save reads them, their numbers read once
// (ReadLineNumbers); a dunning letter's quantity is the invoice's date, read as its YYYYMMDD
// number.
std::vector<ItemLine> ReadEditorLines(int type, std::vector<ItemLine> lines);

// One pass: checks, stores header, lines and side text, logs the save.
[[nodiscard]] SaveOutcome SaveEditorSnapshot(const EditorSnapshot& snapshot);

}  // namespace kalvo
