#pragma once
// Saving, loading and deleting address queries (search field and term) from the main dialog.
namespace kalvo {

class CKentoDlg;

void OnSaveAddressQuery(CKentoDlg& dlg);
// Sets the search field and the term; the search is not started.
void OnLoadAddressQuery(CKentoDlg& dlg);
void OnDeleteAddressQuery(CKentoDlg& dlg);

}  // namespace kalvo
