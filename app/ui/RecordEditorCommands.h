#pragma once
// Opening the record editor from the main dialog, and bringing the selection list and the
// current address up to date after it.
namespace kalvo {

class CKentoDlg;

void OnEditAddressRecord(CKentoDlg& dlg);
void OnEditProductRecord(CKentoDlg& dlg);

}  // namespace kalvo
