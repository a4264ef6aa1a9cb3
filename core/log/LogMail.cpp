#include "core/log/LogMail.h"

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "platform/Files.h"

namespace kalvo {
namespace {
std::function<int(const LogMail&)> g_sender;
}  // namespace

void SetLogMailSender(std::function<int(const LogMail&)> sender) { g_sender = std::move(sender); }

int SendLogByMail(const std::string& address, const std::string& fileName) {
  LogMail mail;
  mail.server = Config().SMTPSERVER;
  mail.sender = Config().ABSENDEREMAIL;
  mail.recipient = address;
  mail.blindCopy = Config().BCCEMAIL;
  mail.subject = "Protokolldatei";
  mail.body = "...";
  mail.attachmentPath = EnsureTrailingSlash(Paths().DataFolder) + fileName;
  if (g_sender) g_sender(mail);
  return 0;
}

}  // namespace kalvo
