/*
 * Fills a mail with the profile's server and addresses and the path of one file; nothing is sent
 * here.
 */
#include "core/log/LogMail.h"

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "platform/Files.h"

namespace kalvo {

LogMail LogMailFor(const std::string& address, const std::string& fileName) {
  LogMail mail;
  mail.server = Config().SMTPSERVER;
  mail.sender = Config().ABSENDEREMAIL;
  mail.recipient = address;
  mail.blindCopy = Config().BCCEMAIL;
  mail.subject = "Protokolldatei";
  mail.body = "...";
  // A leading slash marks a full path, kept as it is; other names are placed in the data folder.
  mail.attachmentPath = !fileName.empty() && fileName[0] == '/'
                            ? fileName
                            : EnsureTrailingSlash(Paths().dataFolder) + fileName;
  return mail;
}

}  // namespace kalvo
