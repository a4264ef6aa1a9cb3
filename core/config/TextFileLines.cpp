#include "core/config/TextFileLines.h"

#include <cstdlib>

#include "core/FileHelpers.h"
#include "core/MessageBox.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "platform/Files.h"

namespace kalvo {

std::string CannotOpenFileMessage(const std::string& path) {
  return "Die Datei '" + path + "' kann nicht geöffnet werden!";
}

int ReadTextFileLines(const std::string& path, std::vector<std::string>& lines, int showMessage) {
  if (!FileExists(path)) {
    if (showMessage > 0) ShowMessage(CannotOpenFileMessage(path));
    return 0;
  }
  auto text = ReadEditedTextFile(path);
  if (!text) return 0;
  auto read = SplitLines(*text);
  for (auto& line : read) TrimTrailingChar('\r', line);
  lines = std::move(read);
  return int(lines.size());
}

int MatchPattern(std::string_view text, std::string_view pattern, std::vector<std::string>& groups) {
  groups.clear();
  enum { None, KeyValue, BracketNumber } behaviour = None;
  if (pattern.find("^(.*)=(.*)") != std::string_view::npos ||
      pattern.find("(.*)=(.*)") != std::string_view::npos) {
    behaviour = KeyValue;
  } else if (pattern.find(".*(\\d{2,4})") != std::string_view::npos) {
    behaviour = BracketNumber;
  }
  if (text.empty() || behaviour == None || text.front() == '#') return 0;

  if (behaviour == KeyValue) {
    size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) return 0;
    groups.emplace_back(text.substr(0, eq));
    groups.emplace_back(text.substr(eq + 1));
    return 2;
  }
  size_t open = text.find('(');
  if (open == std::string_view::npos || open == 0) return 0;
  std::string rest(text.substr(open + 1));
  const char* begin = rest.c_str();
  char* end = nullptr;
  long value = std::strtol(begin, &end, 10);
  if (end == begin) return 0;
  groups.push_back(LongToText(value));
  return 1;
}

}  // namespace kalvo
