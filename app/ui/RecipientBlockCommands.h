#pragma once
// The recipient block against the address table: Ctrl+Y searches what is typed, Ctrl+I stores it
// as a new address and lists it.
namespace kalvo {

class CKentoDlg;

constexpr int kCmdSearchAddressBlock = 40113;
constexpr int kCmdSaveAddress = 1247;

void OnSearchAddressBlock(CKentoDlg& dlg);
void OnSaveAddress(CKentoDlg& dlg);

}  // namespace kalvo
