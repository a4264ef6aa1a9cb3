#pragma once
// Texts of multi-line edit controls; the window passes the control's lines.
#include <string>
#include <vector>

namespace kalvo {

// Each line stripped of trailing blanks, joined with CRLF; a line of more than 200 characters is
// broken into lines of at most 200 at blanks; trailing blanks and line ends of the whole text
// removed.
std::string JoinEditLines(const std::vector<std::string>& lines);
// The lines from the second on, each followed by ";" (the last ";" stays).
std::string JoinEditLinesSemicolon(const std::vector<std::string>& lines);
// A control's text as its lines, split at each LF; an empty text is one empty line.
std::vector<std::string> SplitEditLines(const std::string& text);

}  // namespace kalvo
