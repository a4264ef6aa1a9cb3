#pragma once
#include <string>

namespace kalvo {

// Puts a non-empty text on the clipboard; says so when the clipboard cannot be used.
void CopyToClipboard(const std::string& text);

}  // namespace kalvo
