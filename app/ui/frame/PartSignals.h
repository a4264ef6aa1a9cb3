#pragma once
// What one part of the main window tells the others: the parts' signals, connected once the
// window has made them.

namespace kalvo {

class CKentoDlg;
class CProduktStrg;
class MainParts;

void ConnectParts(CKentoDlg& dlg, MainParts& parts);
// The product panel is made once the window is shown; it follows the product line's switch, and
// its buttons' actions run on the window's timer 1.
void ConnectProductPanel(CKentoDlg& dlg, MainParts& parts, CProduktStrg& panel);

}  // namespace kalvo
