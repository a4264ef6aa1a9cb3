#pragma once
// E-mail commands of the main dialog: the hand-off to the desktop mail program, sending an
// e-mail document, the HTML preview and the e-mail copies of stored documents. Installed into
// the main dialog's command table and its start-up steps by this file's own registration.
#include <functional>
#include <string>
#include <vector>

#include "messaging/UnsentCopies.h"

namespace kalvo {

class CKentoDlg;

constexpr int kCmdSendMailDocument = 40017;
constexpr int kCmdHtmlMailPreview = 40125;
constexpr int kCmdSendAllUnsentCopies = 40120;

// What these commands need of subjects built elsewhere; each installs its part.
struct MailCommandSteps {
  // The online window: shown for the HTML preview, and navigated to an address or a file. Until
  // it is there, the desktop opens them (DATEIOEFFNER): a mailto: address reaches the mail
  // program, a file the browser.
  std::function<void()> showOnlineWindow = [] {};
  std::function<void(const std::string&)> onlineNavigate;
  // The document store: records the dispatch of the current document (1 when recorded), and
  // reloads the selected overview document afterwards.
  std::function<int()> setDocumentOutput = [] { return 0; };
  std::function<void(CKentoDlg&)> loadDocumentForOutput = [](CKentoDlg&) {};
  // The header rows for the list of unsent copies: the store runs its header query with this
  // extra condition over UnsentCopyColumns(), at most limit rows.
  std::function<std::vector<StoredCopyRow>(const std::string& condition, int limit)>
      unsentCopyRows = [](const std::string&, int) { return std::vector<StoredCopyRow>(); };
  // The output routine and the store for sending the copies.
  CopyDispatch copies;
};
MailCommandSteps& MailCommandHooks();

// The e-mail document as the print command hands it over: its text and its subject, both with
// the placeholders expanded.
struct EmailDocumentTexts {
  std::string MessageText;
  std::string ExpandedSubject;
};
EmailDocumentTexts& MailDocumentTexts();

// The documents found by LoadUnsentCopies (ID, type and number), in list order.
std::vector<UnsentCopy>& UnsentCopyList();

void OnMailViaClient(CKentoDlg& dlg);
void SendMailDocument(CKentoDlg& dlg);
void OnHtmlMailPreview(CKentoDlg& dlg);
int LoadUnsentCopies(CKentoDlg& dlg);
// Sends the listed copies and tells how many went out; skipRefresh leaves the overview as it is
// (the shutdown).
void SendAllUnsentCopies(CKentoDlg& dlg, bool skipRefresh);
void OnSendAllUnsentCopies(CKentoDlg& dlg);
// The shutdown's offer to send the copies still waiting.
void OfferUnsentCopies(CKentoDlg& dlg);

}  // namespace kalvo
