#pragma once
// The program log kalvo.log in the current folder: a plain record of notable events, such as a
// newly created value table.
#include <string>

#include "core/Outcome.h"

namespace kalvo {

inline constexpr const char* kProgramLogFile = "kalvo.log";

// Appends the text and a line end; why the file could not be opened or written.
Outcome AppendProgramLog(const std::string& text);

}  // namespace kalvo
