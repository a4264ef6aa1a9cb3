#pragma once
// The SMS document command of the main dialog and the counters under the message editor. The
// print command and the template loader call them directly.
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class MailCommands;
class SmsHost;

class SmsCommands {
 public:
  SmsCommands(SmsHost& host, EditedDocument& document, MailCommands& mail)
      : m_host(host), m_document(document), m_mail(mail) {}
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
  SmsHost& m_host;
  EditedDocument& m_document;
  MailCommands& m_mail;
};

}  // namespace kalvo
