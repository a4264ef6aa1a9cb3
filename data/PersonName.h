#pragma once
// A typed recipient name line taken apart: salutation word, title in brackets, first names and
// last name (for storing the recipient as a new address, or searching for it).
#include <string>

namespace kalvo {

// The line gets "Frau " in front when its first word holds no salutation word. Result 0.
int SplitPersonName(std::string& line, std::string& salutation, std::string& title,
                    std::string& firstNames, std::string& lastName);

}  // namespace kalvo
