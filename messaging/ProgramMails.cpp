/*
 * Sends two ready-made mails through SendMail, one put together by LogMailFor and one from
 * configuration values.
 */
#include "messaging/ProgramMails.h"

#include "core/config/ConfigValues.h"
#include "core/log/LogMail.h"
#include "messaging/SendMail.h"

namespace kalvo {

Outcome SendLogByMail(const std::string& address, const std::string& fileName) {
  const LogMail m = LogMailFor(address, fileName);
  // sent is dropped because it stays 0 for a mail handed to the mail program.
  return SendMail(m.server, m.sender, m.recipient, m.blindCopy, m.subject, m.body, m.attachmentPath)
      .failure;
}

MailSendResult SendTestMail() {
  const ConfigValues& c = Config();
  return SendMail(c.SMTPSERVER, c.ABSENDEREMAIL, c.POSVARRAEMAIL, c.BCCEMAIL, c.POSVARRAUSER,
                  "Testbody", "x:\\test.txt");
}

}  // namespace kalvo
