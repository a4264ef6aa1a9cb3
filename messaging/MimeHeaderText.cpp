/*
 * Makes text fit for a single header value. The public functions pick the mildest form that can
 * carry the value: unchanged where plain ASCII allows it, otherwise Q-encoded words for header
 * text or a quoted or percent-encoded form for parameters. EncodeHeaderText and EncodeHeaderPhrase
 * run HeaderSafe first, whereas MimeParameter does not and leaves that to its caller.
 */
#include "messaging/MimeHeaderText.h"

#include <cstdio>

namespace kalvo {
namespace {

bool IsPlainAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80 || (c < 0x20 && c != '\t') || c == 0x7F) return false;
  return true;
}

// "=", "?" and "_" are missing on purpose: they have a meaning inside an encoded word and so go
// out as hex, "_" as "=5F".
bool IsQSafe(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '!' || c == '*' || c == '+' || c == '-' || c == '/';
}

std::string Hex(unsigned char c, char lead) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%c%02X", lead, c);
  return buf;
}

// Length of the UTF-8 sequence that starts with c (1 for a stray byte).
size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0 && c < 0xF8) return 4;
  // Bytes from 0xF8 up start no UTF-8 sequence and count as stray, hence the second test.
  if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
  if (c >= 0xC0) return 2;
  return 1;
}

// Encoded words of at most 75 characters; a character is never split between two words.
std::string EncodeWords(std::string_view text) {
  constexpr std::string_view kOpen = "=?utf-8?Q?";
  constexpr std::string_view kClose = "?=";
  constexpr size_t kMaxWord = 75;
  std::string result;
  std::string word;
  size_t i = 0;
  while (i < text.size()) {
    size_t n = SequenceLength(static_cast<unsigned char>(text[i]));
    // A sequence cut off by the end of the text is taken as far as it goes.
    if (i + n > text.size()) n = text.size() - i;
    std::string piece;
    for (size_t k = 0; k < n; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if (c == ' ') piece += '_';
      else if (IsQSafe(c)) piece += char(c);
      else piece += Hex(c, '=');
    }
    // The frame takes 12 of the 75 characters. An umlaut such as "=C3=BC" takes 6, so ten fit (12
    // + 60 = 72) and the eleventh, which would make 78, opens a new word.
    if (!word.empty() && kOpen.size() + word.size() + piece.size() + kClose.size() > kMaxWord) {
      // Readers drop the white space between two encoded words, so the fold adds no blank to the
      // text.
      if (!result.empty()) result += "\r\n ";
      result += std::string(kOpen) + word + std::string(kClose);
      word.clear();
    }
    word += piece;
    i += n;
  }
  if (!word.empty()) {
    if (!result.empty()) result += "\r\n ";
    result += std::string(kOpen) + word + std::string(kClose);
  }
  return result;
}

bool IsTokenChar(unsigned char c) {
  if (c <= 0x20 || c >= 0x7F) return false;
  return std::string_view("()<>@,;:\\\"/[]?=").find(char(c)) == std::string_view::npos;
}

// "*", "'" and "%" are left out because the RFC 2231 form uses them as its own signs.
bool IsAttrChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$&+-.^_`|~").find(char(c)) != std::string_view::npos;
}

}  // namespace

std::string HeaderSafe(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return out;
}

std::string EncodeHeaderText(std::string_view value) {
  std::string safe = HeaderSafe(value);
  if (IsPlainAscii(safe)) return safe;
  return EncodeWords(safe);
}

std::string EncodeHeaderPhrase(std::string_view name) {
  std::string safe = HeaderSafe(name);
  if (IsPlainAscii(safe)) return safe;
  // Both searches succeed: blanks and tabs count as plain ASCII, so a text that gets here holds at
  // least one other character.
  size_t first = safe.find_first_not_of(" \t");
  size_t last = safe.find_last_not_of(" \t");
  return safe.substr(0, first) + EncodeWords(safe.substr(first, last - first + 1)) +
         safe.substr(last + 1);
}

std::string MimeParameter(std::string_view name, std::string_view value) {
  // An empty value is no token and comes out as a pair of quotes. A control character such as a
  // tab clears ascii and leads to the percent form.
  bool token = !value.empty();
  bool ascii = true;
  for (unsigned char c : value) {
    if (!IsTokenChar(c)) token = false;
    if (c < 0x20 || c >= 0x7F) ascii = false;
  }
  std::string out = "; " + std::string(name);
  if (token) return out + "=" + std::string(value);
  if (ascii) {
    out += "=\"";
    for (char c : value) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    return out + "\"";
  }
  // The charset and an empty language stand before the value, so "ü.pdf" as filename gives ";
  // filename*=utf-8''%C3%BC.pdf".
  out += "*=utf-8''";
  for (unsigned char c : value) out += IsAttrChar(c) ? std::string(1, char(c)) : Hex(c, '%');
  return out;
}

}  // namespace kalvo
