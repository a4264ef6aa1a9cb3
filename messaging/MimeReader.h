#pragma once
// Reading a received mail: its subject and sender, its text and its attachments. Enough MIME for
// what mail programs send (multipart, base64, quoted-printable, encoded words, RFC 2231 names);
// anything it does not understand is left out, never guessed.
#include <string>
#include <vector>

namespace kalvo {

struct ReceivedAttachment {
  std::string name;   // as the mail gives it (UTF-8), not yet made safe for a folder
  std::string bytes;  // decoded
};

struct ReceivedMail {
  std::string subject;  // UTF-8, on one line
  std::string from;     // the From header as it reads, UTF-8, on one line
  std::string text;     // the first text part (plain before HTML), UTF-8
  bool textIsHtml = false;
  std::vector<ReceivedAttachment> attachments;
};

// raw: the message as it travelled (CRLF or LF line ends).
ReceivedMail ReadReceivedMail(const std::string& raw);

// "=?charset?Q|B?...?=" words decoded by their charset; other text
// taken as Windows-1252.
std::string DecodeHeaderText(const std::string& value);

}  // namespace kalvo
