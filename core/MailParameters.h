#pragma once
// What the mail builder hands to the system mail interface or the mail client.
#include <string>
#include <vector>

namespace kalvo {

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
