#include "messaging/ProgramMails.h"

#include "core/config/ConfigValues.h"
#include "core/log/LogMail.h"
#include "messaging/SendMail.h"

namespace kalvo {

int SendLogByMail(const std::string& address, const std::string& fileName) {
  const LogMail m = LogMailFor(address, fileName);
  SendMail(m.server, m.sender, m.recipient, m.blindCopy, m.subject, m.body, m.attachmentPath);
  return 0;
}

int SendTestMail() {
  const ConfigValues& c = Config();
  return SendMail(c.SMTPSERVER, c.ABSENDEREMAIL, c.POSVARRAEMAIL, c.BCCEMAIL, c.POSVARRAUSER,
                  "Testbody", "x:\\test.txt");
}

}  // namespace kalvo
