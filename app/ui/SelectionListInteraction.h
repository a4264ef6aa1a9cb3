#pragma once
// What a click, a double click, the Space key and a column-header click do in the selection list
// in each of its modes, and the two picture buttons that open the record editor.
#include "app/ui/MainDialogIds.h"

namespace kalvo {

class CKentoDlg;

// A row became selected; row is its result-list row (the item data).
void OnSelectionListItemChanged(CKentoDlg& dlg, int row);
void OnSelectionListDblClk(CKentoDlg& dlg);
void OnSelectionListKeyDown(CKentoDlg& dlg, int key);
void OnSelectionListColumnClick(CKentoDlg& dlg, int column);
void OnEditAddressButton(CKentoDlg& dlg);
void OnEditProductButton(CKentoDlg& dlg);
// The view row whose "KuNr" is the number, rewritten from CurrentAddress and selected; -1 none.
int SelectAddressRowById(CKentoDlg& dlg, int number);

}  // namespace kalvo
