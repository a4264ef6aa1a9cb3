#pragma once
// The SMS document command of the main dialog and the counters under the message editor. The
// print command and the template loader call them directly.
#include <span>

class QTextEdit;

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class EditExchange;
class MailCommands;
class StatusDisplay;
class WindowControls;
struct DocumentRecord;

class SmsCommands {
 public:
  // current: the document being output; mail: where a sent SMS is counted, told and recorded.
  SmsCommands(const WindowControls& controls, const StatusDisplay& status,
              const EditExchange& exchange, EditedDocument& document, DocumentRecord& current,
              MailCommands& mail)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_document(document),
        m_current(current),
        m_mail(mail) {}
  static std::span<const PartCommand<SmsCommands>> Commands();
  // The counters follow typing in the message editor.
  void WireMessageEditor();

  // Sends the SMS the print command put into the dialog (mobile number field, message text) by
  // the configured service, and records it only when every mail went on its way.
  void SendSmsDocument();
  // Characters (and parts) of the SMS in the editor, in the status label.
  void UpdateSmsCounter();
  // The editor changed: the SMS counter, or a letter's line and page count.
  void UpdateTextCounter();

 private:
  QTextEdit* MessageEditor() const;

  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  EditedDocument& m_document;
  DocumentRecord& m_current;
  MailCommands& m_mail;
};

}  // namespace kalvo
