#include "messaging/ProgramMails.h"

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "messaging/SendMail.h"

namespace kalvo {

int SendLogByMail(const std::string& address, const std::string& fileName) {
  const ConfigValues& c = Config();
  std::string path = !fileName.empty() && fileName[0] == '/' ? fileName
                                                             : Paths().DataFolder + fileName;
  SendMail(c.SMTPSERVER, c.ABSENDEREMAIL, address, c.BCCEMAIL, "Protokolldatei", "...", path);
  return 0;
}

int SendTestMail() {
  const ConfigValues& c = Config();
  return SendMail(c.SMTPSERVER, c.ABSENDEREMAIL, c.POSVARRAEMAIL, c.BCCEMAIL, c.POSVARRAUSER,
                  "Testbody", "x:\\test.txt");
}

}  // namespace kalvo
