#pragma once
// Opening the record editor from the main dialog, and bringing the selection list and the
// current address up to date after it.
namespace kalvo {

class CKentoDlg;

constexpr int kCmdEditAddressRecord = 40019;  // Alt+F5
constexpr int kCmdEditProductRecord = 40020;  // Ctrl+F5

void OnEditAddressRecord(CKentoDlg& dlg);
void OnEditProductRecord(CKentoDlg& dlg);

}  // namespace kalvo
