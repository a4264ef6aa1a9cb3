#pragma once
// What the totals take from the editor besides the grid's rows, and where the dialog shows them.
#include "documents/EditorTotals.h"

namespace kalvo {

class CKentoDlg;

EditorConditions TotalsConditions(const CKentoDlg& dlg);
// The total fields under the grid take the grid's total texts.
void WriteTotalFields(CKentoDlg& dlg);

}  // namespace kalvo
