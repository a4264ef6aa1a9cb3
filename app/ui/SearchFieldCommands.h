#pragma once
// Choosing the address search field in the selection list, listing the product table's columns,
// the caption of button 1003 and the hint beside the list.
namespace kalvo {

class CKentoDlg;

constexpr int kCmdChooseSearchField = 1003;  // "Feld ... (F11)"
constexpr int kCmdShowProductDbFields = 40006;

void OnChooseSearchField(CKentoDlg& dlg);
void OnShowProductDbFields(CKentoDlg& dlg);
// Button 1003 shows the search field (seven characters, "..." when longer).
void UpdateSearchFieldButton(CKentoDlg& dlg);
// The hint text of static 1009 for a list mode (1, 3, 4, -1; anything else empties it).
void ShowListHint(CKentoDlg& dlg, int mode);

}  // namespace kalvo
