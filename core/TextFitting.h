#pragma once
// Texts cut or padded to a width, for fixed-width report and list lines. Widths count
// characters (one Windows-1252 byte each).
#include <string>
#include <string_view>

namespace kalvo {

// The characters before the first blank; the whole text when there is none.
std::string FirstWord(std::string_view text);
// Pads the text with fill (in front when atFront) up to width and cuts it to its first width
// characters; the new length.
int PadToWidth(std::string& text, char fill, int width, bool atFront);
// A copy cut or padded to |width|; a negative width pads in front.
std::string FitText(std::string_view text, int width, char fill);

}  // namespace kalvo
