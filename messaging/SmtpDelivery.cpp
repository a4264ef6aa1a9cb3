/*
 * Sends one mail over SMTP: the SmtpMail is turned into a MIME message, then the client connects,
 * sends and disconnects. The message is complete before the connection is opened. Errors come back
 * as text in the SmtpOutcome.
 */
#include "messaging/SmtpDelivery.h"

#include "messaging/MimeMessage.h"

namespace kalvo {

// The client's errorText stays in parentheses after the quoted reply, so both can be read.
std::string SmtpOutcome::ShownText() const {
  if (serverReply.empty()) return errorText;
  return "Der Mailserver hat abgelehnt. Seine Antwort: \"" + serverReply + "\" (" + errorText + ")";
}

SmtpOutcome DeliverBySmtp(const SmtpMail& mail) {
  CMIMEMessage message;
  CSMTP smtp(mail.server, mail.port);
  smtp.SetTimeout(mail.timeoutSeconds);
  message.m_from = mail.sender;
  message.m_subject = mail.subject;
  message.m_body = mail.body;
  message.SetLineLength(mail.text.lineLength);
  message.SetHtmlText(mail.text.html);
  message.AddRecipientList(mail.recipient, CMailMessage::To);
  if (!mail.blindCopy.empty()) message.AddRecipientList(mail.blindCopy, CMailMessage::Bcc);
  if (!mail.attachmentPath.empty())
    message.AddPart(mail.attachmentPath, CMIMEMessage::APPLICATION_OCTETSTREAM, {}, 4, 1);
  for (const std::string& path : mail.attachments)
    if (!path.empty()) message.AddPart(path, CMIMEMessage::APPLICATION_OCTETSTREAM, {}, 4, 1);

  SmtpOutcome outcome;
  // sent keeps its initial 0 here, and Disconnect is called only after a successful Connect.
  if (!smtp.Connect()) {
    outcome.errorText = smtp.GetErrorText();
    outcome.serverReply = smtp.GetServerReply();
    return outcome;
  }
  outcome.sent = smtp.Send(message);
  // Both texts are copied before Disconnect, so nothing it does can replace them.
  if (!outcome.sent) {
    outcome.errorText = smtp.GetErrorText();
    outcome.serverReply = smtp.GetServerReply();
  }
  smtp.Disconnect();
  return outcome;
}

}  // namespace kalvo
