#pragma once
// The dunning run from the main window (Alt+M, and popup 154 at the title).
namespace kalvo {

class CKentoDlg;

// Letters of the levels 3, 2 and 1 from the overdue invoices; the count in the status line.
void OnGenerateDunnings(CKentoDlg& dlg);

}  // namespace kalvo
