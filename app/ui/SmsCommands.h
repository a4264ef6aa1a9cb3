#pragma once
// The SMS document command of the main dialog and the counters under the message editor.
// Installed into the command table by this file's own registration; the print command and the
// template loader call it directly.

namespace kalvo {

class CKentoDlg;

// Sends the SMS the print command put into the dialog (mobile number field, message text) by
// the configured service, and records it only when every mail went on its way.
void SendSmsDocument(CKentoDlg& dlg);
// Characters (and parts) of the SMS in the editor, in the status label.
void UpdateSmsCounter(CKentoDlg& dlg);
// The editor changed: the SMS counter, or a letter's line and page count.
void UpdateTextCounter(CKentoDlg& dlg);

}  // namespace kalvo
