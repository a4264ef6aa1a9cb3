#pragma once
// The editor's fields as named values. Saving and the preview both read the editor through this,
// so the name lines (Recipient2 is NAME1, the "z. Hd." line Recipient1 is NAME3) are placed in
// one spot only.
#include "documents/SaveHeader.h"

namespace kalvo {

class EditedDocument;
struct GridTotals;

// The document's values as they stand (the caller takes the edits first), with the country
// code the combo shows and the grid's totals.
EditorHeader EditorValues(const EditedDocument& document, int countryCode,
                          const GridTotals& totals);

}  // namespace kalvo
