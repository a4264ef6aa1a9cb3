#pragma once
// The stored record's columns and the editor's values that show them, one table each way: a
// loaded document fills the editor, and the editor's document becomes a record again.
#include "app/editor/ConditionValues.h"
#include "app/editor/RecipientValues.h"

namespace kalvo {

struct DocumentRecord;

// The recipient's texts (the name lines, address, contact and salutation, VAR1-VAR5).
void RecipientFromRecord(const DocumentRecord& record, RecipientValues& recipient);
void RecipientIntoRecord(const RecipientValues& recipient, DocumentRecord& record);
// The conditions kept as texts: VAT id, reference and clerk.
void ConditionsFromRecord(const DocumentRecord& record, ConditionValues& conditions);
void ConditionsIntoRecord(const ConditionValues& conditions, DocumentRecord& record);

}  // namespace kalvo
