/*
 * Sends the SMS document and keeps the text counters in the status display. Typing in the message
 * editor leads to UpdateTextCounter, which chooses by document type between the SMS count and a
 * letter's lines and pages. A send takes its text from the mail part, not from the editor, and
 * that part also supplies the run that concludes it.
 */
#include "app/ui/mail/SmsCommands.h"

#include <QTextEdit>

#include "app/mail/TextDocumentSend.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/mail/MailCommands.h"
#include "core/CommandIds.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentRecord.h"
#include "messaging/SmsMails.h"

namespace kalvo {
namespace {

// The editor's text as the mail carries it: its lines joined by CRLF.
std::string EditorText(const QTextEdit& editor) {
  // A line break becomes two characters: "ab\ncd" has five and reaches the SMS counter as six.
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

// Call it once, when the editor exists: a second call would add a second connection. The
// connection ends with the editor.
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
  const TextDocumentSent sent =
      kalvo::SendSmsDocument(m_document.Recipient().mobile, m_mail.Texts().messageText, m_current);
  ConcludeTextDocument(sent, m_mail.DispatchRun());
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
  // Three lines or fewer leave the status text as it was; the fourth line brings the count.
  if (lines <= 3) return;
  m_status.SetText("Gesamtanzahl der Textzeilen: " + std::to_string(lines) +
                   "\nGesamtzahl der Seiten: " + std::to_string(CountPages(lines)));
}

}  // namespace kalvo
