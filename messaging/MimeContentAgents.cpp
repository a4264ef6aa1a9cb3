/*
 * Writes single parts of a MIME mail onto the end of a body string: header lines, a blank line,
 * then the content. The text agent wraps its text and declares it as 8bit, while the attachment
 * agent reads a file in chunks and writes lines of base64. Line length and HTML come in with each
 * call as the MailTextForm, so one agent can serve many messages.
 */
#include "messaging/MimeContentAgents.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <new>

#include "core/MessageBox.h"
#include "messaging/Base64.h"
#include "messaging/MimeHeaderText.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

constexpr const char* kWhite = " \t\r\n";
// A multiple of 3, so a full chunk needs no base64 padding (54 / 3 * 4 = 72 characters) and the
// lines join into one valid stream.
constexpr size_t kChunk = 54;

}  // namespace

std::string WrapMailText(std::string t, int lineLength) {
  int count = 0;
  size_t lastBlank = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(t[i]);
    if ((c & 0xC0) == 0x80) continue;  // the rest of a character already counted
    if (c == ' ') lastBlank = i;
    // A line end already in the text starts the count afresh, so short lines do not add up to a
    // long one.
    if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
      count = 1;
    } else if (count > lineLength) {
      lastBlank = std::min(lastBlank, t.size());
      std::string left = t.substr(0, lastBlank);
      // White space on both sides of the break is removed, so two blanks between "one" and "two"
      // turn into a single CR LF.
      size_t keep = left.find_last_not_of(kWhite);
      left.erase(keep == std::string::npos ? 0 : keep + 1);
      std::string right = t.substr(lastBlank);
      right.erase(0, std::min(right.find_first_not_of(kWhite), right.size()));
      t = left + "\r\n" + right;
      count = 0;
    } else {
      ++count;
    }
  }
  return t;
}

std::string CTextPlain::GetContentType() const { return "text/plain"; }

// parameters lands straight after the charset, so it has to bring its own leading "; ".
std::string CTextPlain::BuildPartHeader(const std::string&, const std::string& parameters, int,
                                        int, const MailTextForm& form) {
  // Umlauts go out as Windows-1252 bytes; receivers must be told so.
  return "Content-Type: " + (form.html ? std::string("text/html") : GetContentType()) +
         "; charset=windows-1252" + parameters + "\r\n" +
         "Content-Transfer-Encoding: 8bit\r\n\r\n";
}

int CTextPlain::AppendPart(const std::string& content, const std::string& parameters,
                           int encoding, int isPath, const MailTextForm& form, std::string& body) {
  body += BuildPartHeader(content, parameters, encoding, isPath, form) +
          WrapMailText(content, form.lineLength);
  return 1;
}

std::string CAppOctetStream::GetContentType() const { return "application/octet-stream"; }

std::string CAppOctetStream::ContentTypeOf(const std::string& fileName) const {
  // A PDF named as such opens in the receiver's PDF viewer instead of asking what it is.
  const std::string lower = ToLowerLatin1(fileName);
  // The size test keeps the start position from wrapping below zero, and it leaves a file named
  // just ".pdf" with the general type.
  if (lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".pdf") == 0) return "application/pdf";
  return GetContentType();
}

std::string CAppOctetStream::BuildPartHeader(const std::string& path, const std::string&, int,
                                             int, const MailTextForm&) {
  // Cleaned before use because the name goes into two header lines, where a line break would start
  // a new one.
  std::string name = HeaderSafe(FileNamePart(path));
  return "Content-Type: " + ContentTypeOf(name) + MimeParameter("file", name) + "\r\n" +
         "Content-Transfer-Encoding: base64\r\n" +
         "Content-Disposition: attachment" + MimeParameter("filename", name) + "\r\n\r\n";
}

int CAppOctetStream::AppendPart(const std::string& path, const std::string& parameters,
                                int encoding, int isPath, const MailTextForm& form,
                                std::string& body) {
  // The file is opened on trial before the header is written, so body stays untouched when 0 is
  // returned.
  std::ifstream probe(path, std::ios::binary);
  if (!probe) return 0;
  probe.close();
  body += BuildPartHeader(path, parameters, encoding, isPath, form);
  EncodeFile(path, body);
  return 1;
}

bool CAppOctetStream::EncodeFile(const std::string& path, std::string& body) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  long long length = in.tellg();
  in.seekg(0, std::ios::beg);
  // The length only decides how much memory is reserved; tellg gives -1 on failure, and a guess
  // will do then.
  if (length <= 0) length = 1000;
  std::string lines;
  try {
    // 54 bytes become 74 characters with CR LF, about 37 % more, so 40 % and a fixed reserve cover
    // it: 5400 bytes need 7400 and get 9560.
    lines.reserve(size_t(length + length / 100 * 40 + 2000));
  } catch (const std::bad_alloc&) {
    char text[1200];
    std::snprintf(text, sizeof text, "Übertragung der Datei '%s' ist fehlerhaft!", path.c_str());
    SystemMessageBox(text);
    return true;
  }
  CBase64 code;
  unsigned char chunk[kChunk];
  for (;;) {
    in.read(reinterpret_cast<char*>(chunk), kChunk);
    std::streamsize got = in.gcount();
    if (got == 0 && in.bad()) break;
    lines += code.Encode(chunk, size_t(got)) + "\r\n";
    // A short chunk marks the end of the file: 100 bytes are read as 54 and then 46.
    if (got < std::streamsize(kChunk)) break;
  }
  lines += "\r\n";
  body += lines;
  return true;
}

}  // namespace kalvo
