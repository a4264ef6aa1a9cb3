/*
 * Joins the lines of a multi-line edit control into one text and splits such a text again. Both
 * joins run through Join and differ only in the first line taken and in what ends each piece.
 */
#include "core/EditLines.h"

#include "platform/Cp1252.h"

namespace kalvo {
namespace {

constexpr size_t kMaxLineChars = 200;

void AppendTrimmed(std::string& out, std::string piece, const char* end) {
  while (!piece.empty() && piece.back() == ' ') piece.pop_back();
  out += piece + end;
}

std::string Join(const std::vector<std::string>& lines, size_t from, const char* end) {
  std::string out;
  for (size_t i = from; i < lines.size(); ++i) {
    // A paragraph longer than an edit line is broken at its last blank, as the edit control
    // wraps it, so no character of a long paragraph is lost.
    std::string_view rest = lines[i];
    while (true) {
      const std::string head = Cp1252Truncate(rest, kMaxLineChars);
      if (head.size() == rest.size()) break;
      const size_t blank = head.rfind(' ');
      // A blank at position 0 does not count, as cutting there would put out an empty line;
      // without a usable blank the whole head is cut.
      const size_t cut = blank == std::string::npos || blank == 0 ? head.size() : blank;
      AppendTrimmed(out, std::string(rest.substr(0, cut)), end);
      // The blank at the cut is dropped too: with a blank at 180, 180 bytes go out and the rest
      // starts at 181. A cut inside a word drops nothing.
      rest.remove_prefix(cut < head.size() ? cut + 1 : cut);
    }
    AppendTrimmed(out, std::string(rest), end);
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\r' || out.back() == '\n'))
    out.pop_back();
  return out;
}

}  // namespace

std::string JoinEditLines(const std::vector<std::string>& lines) { return Join(lines, 0, "\r\n"); }

std::string JoinEditLinesSemicolon(const std::vector<std::string>& lines) {
  return Join(lines, 1, ";");
}

std::vector<std::string> SplitEditLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(text.substr(from, at - from));
  // What follows the last LF is added even when empty, so "a\n" gives "a" and "".
  lines.push_back(text.substr(from));
  return lines;
}

}  // namespace kalvo
