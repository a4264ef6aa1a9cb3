#pragma once
// The first and second item of a comma-separated configured column list.
#include <string>

namespace kalvo {

// The first item, blanks around it removed; the whole text when it has no comma.
std::string FirstCommaPart(const std::string& text);
// The second item, or an empty text when there are fewer than two.
std::string SecondCommaPart(const std::string& text);

}  // namespace kalvo
