#pragma once
// A stored document read back: its header row (by ID or by number) and its item rows, as a
// record the caller keeps. Nothing here writes program-wide state but the values of the document
// in work, and only where a caller makes the loaded document its current one.
#include <string>
#include <vector>

#include "core/valuetable/WorkDocumentValues.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentTable.h"

namespace kalvo {

enum class LoadBy { Id, Number };

struct LoadedDocument {
  bool headerFound = false;  // false: no such row; the record is empty
  DocumentRecord record;     // header and item lines
  int lineRows = 0;          // item rows read
  // What the callers count on: 1 for SMS, e-mail, letter and receipt in any case, else lineRows
  // (an invoice without rows still has its header loaded and gives 0).
  int result = 0;
  std::vector<std::string> messages;  // what the reads tell the user, in order (failures logged)
};

// By ID or by document number. The overview's query inputs are left as they were.
LoadedDocument LoadStoredDocument(int key, LoadBy by = LoadBy::Id);

// The record from rows as a query delivers them: the last header row (in the select order of
// kLoadHeaderColumns) and the line rows. 0 or 1 keeps the table's line-row count; n >= 2 makes
// n - 1 the line count (the editor's rows plus one).
DocumentRecord RecordFromTable(DocumentTable& table, int lineCountPlusOne);

// What a document brings to the values of the document in work: its gross mode, and its lines
// per item row unless it is correspondence (those have no item rows).
void TakeDocumentValues(const DocumentRecord& document, DocumentValues& values);

// The loaded document becomes current (the caller's record of the document it works on) and its
// values those of the document in work; nothing changes when no header row was found.
void MakeCurrentDocument(const LoadedDocument& loaded, DocumentRecord& current);

}  // namespace kalvo
