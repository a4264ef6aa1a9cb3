#pragma once
// Reading one profile into the configuration values and the print layout records.
#include <string>
#include <string_view>

#include "core/Tell.h"

namespace kalvo {

// Puts every configuration value back to its start value (program-start keys keep theirs),
// resets the print layout records and runs the other subjects' default steps.
int SetDefaultSettings();

// Reads the profile at path: every KEY=VALUE line runs the key ladder. Returns the number of
// lines whose key is a known one; 0 when the file is missing (told), no plain text file,
// unreadable, or holds no such line. What the keys have to say is told as they are read.
// refusal, when given, gets the message of a file that could not be read.
[[nodiscard]] int ReadConfigFile(const std::string& path, const Tell& tell,
                                 std::string* refusal = nullptr);

// The key ladder for one line (exposed for the line-by-line cases of the tests and pages);
// false when no key of the ladder matches.
bool ApplyConfigLine(std::string_view key, std::string_view value, const Tell& tell);

}  // namespace kalvo
