#pragma once
// The mailto: addresses that hand a mail to the desktop's mail program: the one the mail-client
// command builds from the dialog, and the one for a mail that SendMail passed on (MailtoMail).
#include <string>

namespace kalvo {

// Subject and body texts as they stand in the address: "%", "&" and "#" escaped (they would
// end or change the value), line ends as "%0D%0A", and blanks as "%20" when asked to.
std::string EscapeMailtoText(const std::string& text, bool escapeBlanks);

// "mailto:" + recipient + "?subject=" + subject + "&body=" + body; the subject keeps its blanks.
// Subject and body arrive with their placeholders already expanded.
std::string MailtoAddressFromDialog(const std::string& recipient, const std::string& subject,
                                    const std::string& body);

// "mailto:" + recipient + "?Bcc=" + ... + "&From=" + ... + "&Subject=" + ... + "&Body=" + ...
std::string MailtoAddressFromFields(const std::string& recipient, const std::string& blindCopy,
                                    const std::string& sender, const std::string& subject,
                                    const std::string& body);

}  // namespace kalvo
