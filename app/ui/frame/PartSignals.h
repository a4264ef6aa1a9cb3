#pragma once
// What one part of the main window tells the others: the parts' signals, connected once the
// window has made them.

namespace kalvo {

class CKentoDlg;
class MainParts;

void ConnectParts(CKentoDlg& dlg, MainParts& parts);

}  // namespace kalvo
