/*
 * Formats printf-style text into a string of at most capacity - 1 bytes and trims a character that
 * the cut has split.
 */
#include "printing/FormatText.h"

#include <cstdio>

namespace kalvo {
namespace {

// Steps back over continuation bytes to the last lead byte and compares the bytes its sequence
// needs with those left: a lone 0xC3 of "ä" needs 2, has 1 and is dropped.
void DropPartialUtf8(std::string& s) {
  size_t n = s.size();
  size_t i = n;
  while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
  if (i == 0) return;
  unsigned char lead = static_cast<unsigned char>(s[i - 1]);
  size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (n - (i - 1) < need) s.resize(i - 1);
}

}  // namespace

std::string FormatPageText(size_t capacity, const char* format, va_list args) {
  if (capacity == 0) return {};
  std::string buffer(capacity, '\0');
  int n = std::vsnprintf(buffer.data(), capacity, format ? format : "", args);
  if (n < 0) return {};
  bool cut = size_t(n) >= capacity;
  buffer.resize(cut ? capacity - 1 : size_t(n));
  if (cut) DropPartialUtf8(buffer);
  return buffer;
}

}  // namespace kalvo
