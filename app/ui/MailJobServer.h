#pragma once
// The mail-job server mode in the main window.

namespace kalvo {

class CKentoDlg;

// At start-up in that mode, before the profile is loaded (it may be the server's own profile):
// the server's folders made and what the start data ship for it put in place.
void PlaceMailJobServerFiles();
// At start-up in that mode: timer 1, whose ticks are the rounds over the job mailbox, and the
// server settings.
void StartMailJobServer(CKentoDlg& dlg);
// One tick of timer 1: the job mailbox checked and every waiting mail handled.
void RunMailJobRound(CKentoDlg& dlg);

}  // namespace kalvo
