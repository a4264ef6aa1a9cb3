#pragma once
// The mail that sends the event-log table to a helper: its addresses from the profile, its
// attachment a file of the data folder. The messaging area sends it.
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

// The mail of the named file (a name in the data folder, or a full path) to the address.
LogMail LogMailFor(const std::string& address, const std::string& fileName);

}  // namespace kalvo
