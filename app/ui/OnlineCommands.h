#pragma once
// The main window's help, online and update commands, and the online window's place in the
// start-up.

namespace kalvo {

class CKentoDlg;

// The online window, created hidden, its first page starting the automatic document; the
// silent version check when it is switched on.
void CreateOnlineWindowAtStart(CKentoDlg& dlg);

}  // namespace kalvo
