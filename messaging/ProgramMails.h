#pragma once
// Mails the program sends about itself: the event-log table to a helper, and the hidden test
// mail.
#include <string>

#include "core/Outcome.h"
#include "messaging/SendMail.h"

namespace kalvo {

// Mails the file (a name in the data folder, or a full path) to the address. Why the mail did
// not go, for the command to show.
[[nodiscard]] Outcome SendLogByMail(const std::string& address, const std::string& fileName);

// To POSVARRAEMAIL with POSVARRAUSER as subject, "Testbody" and the attachment "x:\test.txt"
// (attached only when such a file lies in the current folder).
MailSendResult SendTestMail();

}  // namespace kalvo
