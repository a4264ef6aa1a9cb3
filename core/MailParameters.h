#pragma once
// What the mail builder hands to the system mail interface or the mail client.
#include <string>
#include <vector>

namespace kalvo {

// A mail for the desktop mail program by a mailto: address. The address carries no attachment:
// the user is offered its path to paste.
struct MailtoMail {
  std::string sender;
  std::string recipient;
  std::string blindCopy;
  std::string subject;
  std::string body;
  std::string attachmentPath;
};

struct MailParameters {
  std::vector<std::string> recipients;
  std::vector<std::string> secondRecipients;
  std::vector<std::string> thirdRecipients;
  std::string firstText;
  std::string secondText;
  std::vector<std::string> attachmentPaths;
  std::vector<std::string> attachmentNames;
};

}  // namespace kalvo
