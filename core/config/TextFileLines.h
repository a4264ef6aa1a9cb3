#pragma once
// The line reader behind every configuration file (profile list, profiles, server settings) and
// the small KEY=VALUE splitter they share.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Tell.h"

namespace kalvo {

// The largest text file read: profiles, templates, command files and texts are far smaller; a
// file beyond it is no such file.
constexpr size_t kMaxTextFileBytes = 16u << 20;

// Reads a text file into UTF-8 lines without line ends (CRLF or LF; trailing CRs of a line go
// too). A file that is valid UTF-8, as a Linux editor saves it, is read as UTF-8, any other as
// Windows-1252. Lines are read whole, however long. Returns the number of lines; a missing
// file gives 0, leaves lines as they were and tells "Die Datei '%s' kann nicht geöffnet
// werden!". Only a plain file of at most kMaxTextFileBytes is read: anything else (a FIFO, a
// device) gives 0, no change and tells the message that names it. An unreadable file gives 0
// and no change, and tells nothing. refusal, when given, gets the message of a file that was
// not read, and is emptied otherwise.
[[nodiscard]] int ReadTextFileLines(const std::string& path, std::vector<std::string>& lines,
                                    const Tell& tell = {}, std::string* refusal = nullptr);

// Why the file at path cannot be read as a text file (missing, no plain file, too large,
// unreadable); nullopt when it can.
std::optional<std::string> TextFileRefusal(const std::string& path);

// The pattern only selects a behaviour: "^(.*)=(.*)" or "(.*)=(.*)" split at the first "=" into
// key and value (2 groups, nothing trimmed); ".*(\d{2,4})" gives the number after the first "("
// (1 group). 0 for an empty text, a text beginning with "#", or no match. groups is emptied first.
int MatchPattern(std::string_view text, std::string_view pattern, std::vector<std::string>& groups);

// The message of a file that cannot be opened.
std::string CannotOpenFileMessage(const std::string& path);

}  // namespace kalvo
