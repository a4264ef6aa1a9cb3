#pragma once
// The recipient block against the address table: Ctrl+Y searches what is typed, Ctrl+I stores it
// as a new address and lists it.
#include "app/ui/MainDialogIds.h"

namespace kalvo {

class CKentoDlg;

void OnSearchAddressBlock(CKentoDlg& dlg);
void OnSaveAddress(CKentoDlg& dlg);

}  // namespace kalvo
