#pragma once
// What the mail-job server needs before it can work, checked once when the mode starts: a key
// left empty is named then, instead of a failed login in the log every few seconds.
#include <string>

namespace kalvo {

struct ServerReadiness {
  // Mailbox, account lookup and kalvopostie are all there: the mailbox can be polled.
  bool canPoll = true;
  // What is missing, as the operator is told; empty when nothing is.
  std::string message;
};

// Reads ServerConfig(), the loaded profile's mail settings and whether postiePath exists.
ServerReadiness CheckServerReadiness(const std::string& postiePath);

}  // namespace kalvo
