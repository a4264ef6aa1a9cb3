#pragma once
// What the grid takes from the dialog: the host of its editing, the totals' conditions besides
// the grid's rows, and where the dialog shows the totals.
#include <memory>

#include "app/ui/ItemGridPart.h"
#include "documents/EditorTotals.h"

namespace kalvo {

class CKentoDlg;

// What the grid's editing asks of the dialog, answered by its fields and controls.
std::unique_ptr<ItemGridHost> MakeItemGridHost(CKentoDlg& dlg);

EditorConditions TotalsConditions(const CKentoDlg& dlg);
// The total fields under the grid take the grid's total texts.
void WriteTotalFields(CKentoDlg& dlg);

}  // namespace kalvo
