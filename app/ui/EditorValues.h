#pragma once
// The editor's fields as named values. Saving and the preview both read the editor through this,
// so the name lines (Recipient2 is NAME1, the "z. Hd." line Recipient1 is NAME3) are placed in one spot only.
#include "documents/SaveHeader.h"

namespace kalvo {

class CKentoDlg;

// Reads the dialog's member values as they stand (the caller runs UpdateData first).
EditorHeader EditorValues(CKentoDlg& dlg);

}  // namespace kalvo
