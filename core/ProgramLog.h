#pragma once
// The program log kalvo.log in the current folder: a plain record of notable events, such as a
// newly created value table.
#include <string>

namespace kalvo {

inline constexpr const char* kProgramLogFile = "kalvo.log";

// Appends the text and a line end; failures are shown.
void AppendProgramLog(const std::string& text);

}  // namespace kalvo
