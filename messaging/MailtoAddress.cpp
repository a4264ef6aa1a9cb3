/*
 * Puts together mailto: addresses by joining strings. Subject and body pass through
 * EscapeMailtoText in both builders, while recipient, blind copy and sender go into the address as
 * given.
 */
#include "messaging/MailtoAddress.h"

namespace kalvo {

std::string EscapeMailtoText(const std::string& text, bool escapeBlanks) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    switch (c) {
      // Input is read once and escapes go only to out, so a "%" just written is not escaped again:
      // "5% & up" gives "5%25 %26 up".
      case '%': out += "%25"; break;
      case '&': out += "%26"; break;
      case '#': out += "%23"; break;
      case '\r':
        // A CR LF pair counts as one line end, so "a\r\nb" and "a\nb" both give "a%0D%0Ab".
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "%0D%0A";
        break;
      case '\n': out += "%0D%0A"; break;
      case ' ':
        out += escapeBlanks ? "%20" : " ";
        break;
      default: out += c;
    }
  }
  return out;
}

std::string MailtoAddressFromDialog(const std::string& recipient, const std::string& subject,
                                    const std::string& body) {
  return "mailto:" + recipient + "?subject=" + EscapeMailtoText(subject, false) +
         "&body=" + EscapeMailtoText(body, false);
}

std::string MailtoAddressFromFields(const std::string& recipient, const std::string& blindCopy,
                                    const std::string& sender, const std::string& subject,
                                    const std::string& body) {
  return "mailto:" + recipient + "?Bcc=" + blindCopy + "&From=" + sender +
         "&Subject=" + EscapeMailtoText(subject, true) + "&Body=" + EscapeMailtoText(body, false);
}

}  // namespace kalvo
