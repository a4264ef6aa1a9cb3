#pragma once
// The item grid's rows and the totals' conditions as the editor holds them, read in one place
// for the totals and the save.
#include <vector>

#include "documents/EditorTotals.h"
#include "documents/ItemLine.h"

namespace kalvo {

class CKentoDlg;

// Grid columns 1 to 7 of every row.
std::vector<ItemLine> GridItemLines(const CKentoDlg& dlg);
// What the totals take besides the rows.
EditorConditions TotalsConditions(const CKentoDlg& dlg);

}  // namespace kalvo
