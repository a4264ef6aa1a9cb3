/*
 * Trims, splits, pads, searches and quotes short texts, and picks list row colours. The functions
 * work on their arguments alone, except NextListRowColour, which advances a counter in the
 * program's global state and reads the configuration. SQL quoting rests on ReplaceAll, and both
 * SplitText forms run the same loop.
 */
#include "core/TextHelpers.h"

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "platform/Cp1252.h"

namespace kalvo {

size_t TrimTrailingChar(char c, std::string& text) {
  while (!text.empty() && text.back() == c) text.pop_back();
  return text.size();
}

void PadWithChar(std::string& text, char c, size_t n) {
  // "ü" counts as one character here although it takes two UTF-8 bytes. c is appended as a single
  // byte, so it must be ASCII for the text to stay valid UTF-8.
  size_t len = Cp1252Length(text);
  if (len < n) text.append(n - len, c);
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (b < e && ws(text[b])) ++b;
  while (e > b && ws(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

size_t SplitText(std::string_view text, std::string_view delimiter,
                 std::vector<std::string>& pieces, bool trim) {
  pieces.clear();
  // An empty delimiter would match at start without moving it, and the loop below would not end.
  if (delimiter.empty()) {
    pieces.emplace_back(trim ? Trim(text) : std::string(text));
    return 1;
  }
  size_t start = 0;
  for (;;) {
    size_t p = text.find(delimiter, start);
    std::string_view piece = text.substr(start, p == std::string_view::npos ? text.npos : p - start);
    pieces.emplace_back(trim ? Trim(piece) : std::string(piece));
    // The piece after the last delimiter is kept even when empty: "a;b;" gives "a", "b" and "".
    if (p == std::string_view::npos) break;
    start = p + delimiter.size();
  }
  return pieces.size();
}

std::vector<std::string> SplitText(std::string_view text, std::string_view delimiter, bool trim) {
  std::vector<std::string> pieces;
  SplitText(text, delimiter, pieces, trim);
  return pieces;
}

int TextAfterMarker(std::string_view text, char marker, std::string& out) {
  size_t p = text.find(marker);
  if (p == std::string_view::npos) {
    out = std::string(text);
    return 0;
  }
  out = std::string(text.substr(p + 1));
  return 1;
}

int ParseAlignment(std::string_view text) {
  if (text == "center" || text == "CENTER") return 128;
  if (text == "right" || text == "RIGHT") return 64;
  return 32;
}

unsigned NextListRowColour() {
  // The counter is shared by all callers, so call this once per row; a second call for the same
  // row shifts the pattern.
  unsigned& toggle = State().nextRowColourToggle;
  bool first = (toggle++ % 2) == 0;
  if (Config().ALTERNATIVSTATUSFARBEN != 0) return first ? 0xFFFFFFu : 0xD8E9ECu;
  return first ? 0xCCFFFFu : 0x99FFFFu;
}

std::string DoubleSqlQuotes(std::string_view text) { return ReplaceAll(std::string(text), "'", "''"); }

std::string SqlQuoted(std::string_view text) { return "'" + DoubleSqlQuotes(text) + "'"; }

int SqlTypeNeedsQuotes(int sqlType) {
  if (sqlType >= 2 && sqlType <= 8) return 0;
  if (sqlType >= -7 && sqlType <= -5) return 0;
  return 1;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty from would match at every position without advancing.
  if (from.empty()) return text;
  size_t pos = text.find(from);
  if (pos == std::string::npos) return text;
  // Built anew in one pass: replacing in place moves the rest of the text at every match.
  std::string out;
  out.reserve(text.size());
  size_t done = 0;
  // The search goes on behind the match in the source text, so inserted text is not searched
  // again; that lets "'" become "''".
  for (; pos != std::string::npos; pos = text.find(from, done)) {
    out.append(text, done, pos - done).append(to);
    done = pos + from.size();
  }
  out.append(text, done, std::string::npos);
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  // The size test comes first because the subtraction would otherwise wrap and substr would throw.
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string KeepDigits(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

}  // namespace kalvo

namespace kalvo {

// Other characters are dropped one by one, not treated as an end: "0x1F" gives "01f".
std::string ToLowerHex(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c >= '0' && c <= '9') out += c;
    else if (c >= 'a' && c <= 'f') out += c;
    else if (c >= 'A' && c <= 'F') out += char(c - 'A' + 'a');
  }
  return out;
}

}  // namespace kalvo
