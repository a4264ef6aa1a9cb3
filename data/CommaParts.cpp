/*
 * Cuts one item out of a comma-separated text and trims it: "NAME, ORT, PLZ" gives "NAME" as the
 * first item and "ORT" as the second.
 */
#include "data/CommaParts.h"

#include "core/TextHelpers.h"

namespace kalvo {

std::string FirstCommaPart(const std::string& text) {
  return Trim(text.substr(0, text.find(',')));
}

std::string SecondCommaPart(const std::string& text) {
  size_t first = text.find(',');
  if (first == std::string::npos) return {};
  size_t second = text.find(',', first + 1);
  return Trim(text.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                  : second - first - 1));
}

}  // namespace kalvo
