#pragma once
// Saving, loading and deleting address queries (search field and term) from the main dialog.
namespace kalvo {

class CKentoDlg;

constexpr int kCmdSaveAddressQuery = 40090;
constexpr int kCmdLoadAddressQuery = 40091;
constexpr int kCmdDeleteAddressQuery = 40092;

void OnSaveAddressQuery(CKentoDlg& dlg);
// Sets the search field and the term; the search is not started.
void OnLoadAddressQuery(CKentoDlg& dlg);
void OnDeleteAddressQuery(CKentoDlg& dlg);

}  // namespace kalvo
