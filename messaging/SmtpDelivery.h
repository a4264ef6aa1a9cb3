#pragma once
// One mail through the program's own client: MIME composition and the SMTP dialogue, without any
// message box (the caller shows errorText).
#include <string>
#include <vector>

#include "messaging/CSMTP.h"

namespace kalvo {

struct SmtpMail {
  std::string server;
  int port = kSmtpDefaultPort;
  std::string sender;
  std::string recipient;  // several addresses separated by ";"; "name <address>" allowed
  std::string blindCopy;  // the same; never shown in the header
  std::string subject;
  std::string body;
  std::string attachmentPath;            // may be empty
  std::vector<std::string> attachments;  // after attachmentPath, in order
  MailTextForm text;                     // the body's line length and HTML declaration
  int timeoutSeconds = kSmtpDefaultTimeoutSeconds;
};

struct SmtpOutcome {
  int sent = 0;           // 1 when the server took the mail
  std::string errorText;  // the client's English text when it did not
  std::string serverReply;  // the server's words when it refused a step
  // What the user reads: errorText, or a German text quoting the server's refusal.
  std::string ShownText() const;
};

SmtpOutcome DeliverBySmtp(const SmtpMail& mail);

}  // namespace kalvo
