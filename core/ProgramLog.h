#pragma once
// The program log "kalvo.log" in the current folder: a few lines about what the program set up
// by itself (such as a newly created value table).
#include <string>

namespace kalvo {

// Appends the text and a line end; failures are shown, not returned.
void AppendProgramLog(const std::string& text);

}  // namespace kalvo
