#pragma once
// Choosing the address search field in the selection list, listing the product table's columns,
// the caption of the search-field button and the hint beside the list.
#include "app/ui/MainDialogIds.h"

namespace kalvo {

class CKentoDlg;

void OnChooseSearchField(CKentoDlg& dlg);
void OnShowProductDbFields(CKentoDlg& dlg);
// The search-field button shows the search field (seven characters, "..." when longer).
void UpdateSearchFieldButton(CKentoDlg& dlg);
// The hint text beside the list (TipsText) for a list mode (1, 3, 4, -1; anything else empties it).
void ShowListHint(CKentoDlg& dlg, int mode);

}  // namespace kalvo
