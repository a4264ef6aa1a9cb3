/*
 * Fits texts to a column width by padding or cutting their Windows-1252 bytes, then converting
 * them back to UTF-8.
 */
#include "core/TextFitting.h"

#include <cstdlib>

#include "platform/Cp1252.h"

namespace kalvo {

std::string FirstWord(std::string_view text) {
  return std::string(text.substr(0, text.find(' ')));
}

int PadToWidth(std::string& text, char fill, int width, bool atFront) {
  size_t w = width > 0 ? size_t(width) : 0;
  std::string bytes = Utf8ToCp1252(text);
  if (bytes.size() < w) {
    if (atFront)
      bytes.insert(0, w - bytes.size(), fill);
    else
      bytes.append(w - bytes.size(), fill);
  }
  // The cut takes the end whichever side is padded: FitText("abc", -2, ' ') gives "ab".
  bytes.resize(w);
  text = Cp1252ToUtf8(bytes);
  return int(w);
}

std::string FitText(std::string_view text, int width, char fill) {
  std::string out(text);
  PadToWidth(out, fill, std::abs(width), width < 0);
  return out;
}

}  // namespace kalvo
