#pragma once
// Sending the event-log table by e-mail. The mail itself goes out through the mail code of the
// messaging area, which installs itself here; until it does, nothing is sent.
#include <functional>
#include <string>

namespace kalvo {

struct LogMail {
  std::string server;  // SMTPSERVER
  std::string sender;  // ABSENDEREMAIL
  std::string recipient;
  std::string blindCopy;  // BCCEMAIL
  std::string subject;
  std::string body;
  std::string attachmentPath;
};

// The sending way (SendMail of the messaging area); returns its success value.
void SetLogMailSender(std::function<int(const LogMail&)> sender);

// Mails the named file of the data folder to the address; the result of the sending is not
// examined (the mail code shows its own errors): 0.
int SendLogByMail(const std::string& address, const std::string& fileName);

}  // namespace kalvo
