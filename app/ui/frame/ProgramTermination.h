#pragma once
// SIGTERM, SIGINT, SIGHUP and the end of the desktop session end the program in order, whatever
// dialog is open: every open dialog and menu is closed, any that opens afterwards as well, and
// the main window takes its close-box road without questions.
#include <functional>

class QObject;

namespace kalvo {

class CKentoDlg;

// Catches the signals for the main window; the signals' handler only writes to a pipe, the
// rest runs on the user-interface thread. A signal that thread has not taken within ten seconds
// (it waits in a call that never returns) ends the program at once, with exit code 5 in an
// unattended run, else 128 + SIGTERM.
void InstallTerminationSignals(CKentoDlg& dlg);
// The same for a run without a window: owner's thread takes the signal and calls end.
void InstallTerminationSignals(QObject& owner, std::function<void()> end);
// What a signal or the session's end does.
void RequestTermination(CKentoDlg& dlg);
bool TerminationRequested();
// Whether a dialog or menu other than the main window is open.
bool DialogOrMenuOpen(const CKentoDlg& dlg);

}  // namespace kalvo
