/*
 * Reads text files into UTF-8 lines, words the refusals and splits lines into keys and values.
 * ReadTextFileLines and TextFileRefusal share RefusalMessage, so a check ahead of a read and the
 * read itself use the same wording; the first loads the content, the second looks at the file's
 * properties. MatchPattern takes a line already read and returns how many groups it filled.
 */
#include "core/config/TextFileLines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "core/FileHelpers.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "platform/Cp1252.h"
#include "platform/Files.h"

namespace kalvo {

std::string CannotOpenFileMessage(const std::string& path) {
  return "Die Datei '" + path + "' kann nicht geöffnet werden!";
}

namespace {

std::string RefusalMessage(const std::string& path, const BoundedRead& read) {
  switch (read.refusal) {
    case ReadRefusal::None: break;
    case ReadRefusal::NotRegular:
      return "Die Datei '" + path +
             "' ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät) und wird nicht "
             "gelesen!";
    case ReadRefusal::TooLarge:
      return "Die Datei '" + path + "' ist größer als " + std::to_string(kMaxTextFileBytes >> 20) +
             " MB und wird nicht gelesen!";
    case ReadRefusal::Missing:
    case ReadRefusal::Unreadable: return CannotOpenFileMessage(path);
  }
  return {};
}

}  // namespace

int ReadTextFileLines(const std::string& path, std::vector<std::string>& lines, const Tell& tell,
                      std::string* refusal) {
  // Text left from an earlier call must not pass for a refusal of this read.
  if (refusal) refusal->clear();
  if (!FileExists(path)) {
    if (refusal) *refusal = CannotOpenFileMessage(path);
    if (tell) tell(CannotOpenFileMessage(path));
    return 0;
  }
  const BoundedRead read = ReadRegularFile(path, kMaxTextFileBytes);
  if (!read.bytes) {
    const std::string text = RefusalMessage(path, read);
    if (refusal) *refusal = text;
    // A file that is there and cannot be read at all said nothing before; one that is no text
    // file would otherwise pass for an empty one.
    if (tell && (read.refusal == ReadRefusal::NotRegular || read.refusal == ReadRefusal::TooLarge))
      tell(text);
    return 0;
  }
  auto split = SplitLines(EditedTextToUtf8(*read.bytes));
  // A carriage return left by a CRLF line end would otherwise become part of a value.
  for (auto& line : split) TrimTrailingChar('\r', line);
  // Replaced only here at the end; after a failed read the caller's lines are still what they
  // were.
  lines = std::move(split);
  return int(lines.size());
}

std::optional<std::string> TextFileRefusal(const std::string& path) {
  if (!FileExists(path)) return CannotOpenFileMessage(path);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return CannotOpenFileMessage(path);
  BoundedRead probe;
  // The first test that fails picks the message, so a folder is reported as not regular whatever
  // its size. A file of exactly kMaxTextFileBytes passes.
  if (!S_ISREG(st.st_mode))
    probe.refusal = ReadRefusal::NotRegular;
  else if (static_cast<unsigned long long>(st.st_size) > kMaxTextFileBytes)
    probe.refusal = ReadRefusal::TooLarge;
  else if (::access(path.c_str(), R_OK) != 0)
    probe.refusal = ReadRefusal::Unreadable;
  if (probe.refusal == ReadRefusal::None) return std::nullopt;
  return RefusalMessage(path, probe);
}

int MatchPattern(std::string_view text, std::string_view pattern, std::vector<std::string>& groups) {
  groups.clear();
  // No regular expression runs here: the pattern text selects one of two fixed splits, and another
  // pattern matches nothing.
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
    // Splits at the first "=": A=b=c gives A and b=c, where a greedy (.*)= would take A=b as the
    // key.
    groups.emplace_back(text.substr(0, eq));
    groups.emplace_back(text.substr(eq + 1));
    return 2;
  }
  // "Konto(0042)" gives the group 42: strtol reads from behind the first bracket and stops at the
  // closing one, and writing the number out again drops leading zeros.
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
