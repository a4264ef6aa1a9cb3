#pragma once
// The command line as argv words. A word is an option when it starts with "-", or with "/"
// followed by a letter and no further "/" (so "/home/u/x.cfg" is a path). The letter is
// case-insensitive and the rest of the word is its argument; -K, -D and -G also take the
// following non-option words, joined with blanks (paths with blanks); -P without a glued value
// takes the next word.
#include <optional>
#include <string>
#include <vector>

namespace kalvo {

// Fills Options(); 1 when the program may start, 0 when it must end (an unknown letter ends it,
// naming the option on standard error; a missing -D or -G file after its message).
int ParseCommandLine(const std::vector<std::string>& args);

// The text for standard output when a word is "--help" or "--version": answered before the
// application object exists, so it needs no display.
std::optional<std::string> InformationAnswer(const std::vector<std::string>& args);

bool IsOptionWord(const std::string& word);

// The first option word whose letter is none of the program's ("-" or "/" alone included), so
// the program can end on it before anything is shown.
std::optional<std::string> UnknownOption(const std::vector<std::string>& args);
// Names it on standard error.
void ReportUnknownOption(const std::string& word);

}  // namespace kalvo
