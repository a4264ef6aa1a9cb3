#pragma once
// The recipient block against the address table: Ctrl+Y searches what is typed, Ctrl+I stores it
// as a new address and lists it.
#include "app/ui/MainDialogIds.h"

namespace kalvo {

class CKentoDlg;

constexpr int kCmdSearchAddressBlock = idc::SearchAddressBlockButton;
constexpr int kCmdSaveAddress = idc::SaveAddressButton;

void OnSearchAddressBlock(CKentoDlg& dlg);
void OnSaveAddress(CKentoDlg& dlg);

}  // namespace kalvo
