#include "core/EditLines.h"

#include "platform/Cp1252.h"

namespace kalvo {
namespace {

constexpr size_t kMaxLineChars = 200;

std::string Join(const std::vector<std::string>& lines, size_t from, const char* end) {
  std::string out;
  for (size_t i = from; i < lines.size(); ++i) {
    std::string line = Cp1252Truncate(lines[i], kMaxLineChars);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + end;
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

}  // namespace kalvo
