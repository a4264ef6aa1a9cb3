#pragma once
// Ctrl+O: the product of an item line stored as a new record of the product table.
namespace kalvo {

class CKentoDlg;

constexpr int kCmdSaveProduct = 1248;

void OnSaveProduct(CKentoDlg& dlg);

}  // namespace kalvo
