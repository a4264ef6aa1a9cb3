/*
 * Orders a text list in place by the Windows-1252 form of its UTF-8 texts, converted afresh for
 * each comparison.
 */
#include "app/SortableStringArray.h"

#include <algorithm>

#include "platform/Cp1252.h"

namespace kalvo {

void CSortableStringArray::Sort() {
  std::stable_sort(begin(), end(), [](const std::string& a, const std::string& b) {
    std::string x = Utf8ToCp1252(a), y = Utf8ToCp1252(b);
    // Compared unsigned, or umlauts, being bytes above 127, could sort before "A".
    return std::lexicographical_compare(
        x.begin(), x.end(), y.begin(), y.end(),
        [](char p, char q) { return static_cast<unsigned char>(p) < static_cast<unsigned char>(q); });
  });
}

}  // namespace kalvo
