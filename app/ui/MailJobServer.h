#pragma once
// The mail-job server mode in the main window.

namespace kalvo {

class CKentoDlg;

// At start-up in that mode: timer 1, whose ticks are the rounds over the job mailbox, and the
// server settings.
void StartMailJobServer(CKentoDlg& dlg);

}  // namespace kalvo
