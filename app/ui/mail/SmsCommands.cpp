#include "app/ui/mail/SmsCommands.h"

#include <QTextEdit>

#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/mail/MailCommands.h"
#include "core/CommandIds.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/PhoneNumbers.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "messaging/SmsMails.h"
#include "messaging/SmsSender.h"
#include "output/OutputState.h"

namespace kalvo {
namespace {

constexpr int kServiceLetter = 1;
constexpr int kServiceGateway = 2;

// The editor's text as the mail carries it: its lines joined by CRLF.
std::string EditorText(const QTextEdit& editor) {
  return ReplaceAll(editor.toPlainText().toStdString(), "\n", "\r\n");
}

}  // namespace

std::span<const PartCommand<SmsCommands>> SmsCommands::Commands() {
  static const PartCommand<SmsCommands> kCommands[] = {
      {cmd::SendSmsDocument, &SmsCommands::SendSmsDocument},
  };
  return kCommands;
}

QTextEdit* SmsCommands::MessageEditor() const {
  return m_controls.ControlAs<QTextEdit>(idc::MessageEditor);
}

void SmsCommands::WireMessageEditor() {
  QTextEdit* editor = MessageEditor();
  // The counters follow typing; a text the program puts in (a loaded document) leaves the
  // status line to say what happened.
  QObject::connect(editor, &QTextEdit::textChanged, editor, [this, editor] {
    if (editor->hasFocus()) UpdateTextCounter();
  });
}

void SmsCommands::SendSmsDocument() {
  m_exchange.Take();
  ConfigValues& c = Config();
  // The server is the letter service itself.
  if (Options().mailJobServerMode) c.SMSSERVICE = kServiceLetter;
  const std::string mobile = m_document.Recipient().mobile;
  const std::string phone = NormalizePhoneNumber(mobile, 1);
  const std::string& text = m_mail.Texts().messageText;
  const DocumentRecord& doc = m_current;
  SmsSendResult result;
  const SmsFailureTeller show = [](const Outcome& failure) { ShowFailure(failure); };
  if (c.SMSSERVICE == kServiceGateway) {
    const std::string oneLine = ReplaceAll(ReplaceAll(text, "\r\n", " "), "\n", " ");
    result = SendSmsViaMailApi(phone, oneLine, c.SMSABSENDER, show);
  } else if (c.SMSSERVICE == kServiceLetter) {
    result = SendSmsViaLetterService(phone, text, doc.DOCTYPE, doc.DOCNR, show);
  }
  ShowFailure(result.refusal);
  // An SMS counts as an output of the print command like an e-mail document: an unattended run
  // must learn whether it went out.
  m_outcomes.Note(result.AllHandedOn());
  // An SMS that did not go out is neither reported as sent nor recorded as dispatched.
  if (!result.AllHandedOn()) {
    m_status.Show("SMS an '" + phone + "' wurde nicht abgeschickt", doc.DOCNR);
    return;
  }
  m_status.Show("SMS wurde an '" + phone + "' abgeschickt", doc.DOCNR);
  m_mail.RecordTextDocumentDispatch(mobile);
}

void SmsCommands::UpdateSmsCounter() {
  if (m_document.Type() != kSms) return;
  m_status.SetText(
      SmsCounterText(SmsCharacterCount(EditorText(*MessageEditor())), Config().SMSTEXTLEN));
}

void SmsCommands::UpdateTextCounter() {
  const int type = m_document.Type();
  if (type == kSms) {
    UpdateSmsCounter();
    return;
  }
  if (type != kLetter) return;
  const int lines = MessageEditor()->document()->blockCount();
  if (lines <= 3) return;
  m_status.SetText("Gesamtanzahl der Textzeilen: " + std::to_string(lines) +
                   "\nGesamtzahl der Seiten: " + std::to_string(CountPages(lines)));
}

}  // namespace kalvo
