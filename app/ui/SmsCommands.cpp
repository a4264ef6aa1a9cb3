#include "app/ui/SmsCommands.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include <QTextEdit>
#include <algorithm>
#include <cstdio>

#include "documents/DocumentRecord.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/MailCommands.h"
#include "core/Options.h"
#include "core/PhoneNumbers.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "messaging/SmsMails.h"
#include "messaging/SmsSender.h"

namespace kalvo {
namespace {

constexpr int kServiceLetter = 1;
constexpr int kServiceGateway = 2;

std::string Format(const char* format, const std::string& value) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, value.c_str());
  return buf;
}

// The editor's text as the mail carries it: its lines joined by CRLF.
std::string EditorText(const CKentoDlg& dlg) {
  return ReplaceAll(dlg.MessageEditor()->toPlainText().toStdString(), "\n", "\r\n");
}

}  // namespace

void SendSmsDocument(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  ConfigValues& c = Config();
  // The server is the letter service itself.
  if (Options().MailJobServerMode) c.SMSSERVICE = kServiceLetter;
  const std::string phone = NormalizePhoneNumber(dlg.Recipient().Values().m_strMobile, 1);
  const std::string& text = dlg.Mail().Texts().MessageText;
  const DocumentRecord& doc = dlg.CurrentDocument();
  SmsSendResult result;
  if (c.SMSSERVICE == kServiceGateway) {
    const std::string oneLine = ReplaceAll(ReplaceAll(text, "\r\n", " "), "\n", " ");
    result = SendSmsViaMailApi(phone, oneLine, c.SMSABSENDER);
  } else if (c.SMSSERVICE == kServiceLetter) {
    result = SendSmsViaLetterService(phone, text, doc.DOCTYPE, doc.DOCNR);
  }
  // An SMS counts as an output of the print command like an e-mail document: an unattended run
  // must learn whether it went out.
  dlg.OutputOutcomes().Note(result.AllHandedOn());
  // An SMS that did not go out is neither reported as sent nor recorded as dispatched.
  if (!result.AllHandedOn()) {
    dlg.ShowStatus(Format("SMS an '%s' wurde nicht abgeschickt", phone), doc.DOCNR);
    return;
  }
  dlg.ShowStatus(Format("SMS wurde an '%s' abgeschickt", phone), doc.DOCNR);
  dlg.Mail().RecordTextDocumentDispatch(dlg.Recipient().Values().m_strMobile);
}

void UpdateSmsCounter(CKentoDlg& dlg) {
  if (dlg.DocumentType() != kSms) return;
  dlg.SetStatusText(SmsCounterText(SmsCharacterCount(EditorText(dlg)), Config().SMSTEXTLEN));
}

void UpdateTextCounter(CKentoDlg& dlg) {
  if (dlg.DocumentType() == kSms) {
    UpdateSmsCounter(dlg);
    return;
  }
  if (dlg.DocumentType() != kLetter) return;
  const int lines = dlg.MessageEditor()->document()->blockCount();
  if (lines <= 3) return;
  char buf[128];
  std::snprintf(buf, sizeof buf, "Gesamtanzahl der Textzeilen: %d\nGesamtzahl der Seiten: %d",
                lines, CountPages(lines));
  dlg.SetStatusText(buf);
}

void RegisterSmsCommands() {
  CKentoDlg::RegisterCommand(cmd::SendSmsDocument, SendSmsDocument);
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) {
    // The counters follow typing; a text the program puts in (a loaded document) leaves the
    // status line to say what happened.
    QObject::connect(dlg.MessageEditor(), &QTextEdit::textChanged, &dlg, [&dlg] {
      if (dlg.MessageEditor()->hasFocus()) UpdateTextCounter(dlg);
    });
  });
}

}  // namespace kalvo
