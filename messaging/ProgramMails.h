#pragma once
// Mails the program sends about itself: the event-log table to a helper, and the hidden test
// mail.
#include <string>

namespace kalvo {

// Mails the file (a name in the data folder, or a full path) to the address; always 0.
int SendLogByMail(const std::string& address, const std::string& fileName);

// To POSVARRAEMAIL with POSVARRAUSER as subject, "Testbody" and the attachment "x:\test.txt"
// (attached only when such a file lies in the current folder).
int SendTestMail();

}  // namespace kalvo
