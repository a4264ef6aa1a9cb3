#pragma once
// Ctrl+O: the product of an item line stored as a new record of the product table.
#include "app/ui/controls/MainDialogIds.h"

namespace kalvo {

class CKentoDlg;

void OnSaveProduct(CKentoDlg& dlg);

}  // namespace kalvo
