#pragma once
// International phone numbers for SMS gateways and printed documents.
#include <string>
#include <string_view>

namespace kalvo {

// Country code of a number ("+43 ...", "0043 ...", or the own code for national numbers).
int GetPhoneCountryCode(std::string_view number, int& charsUsed, bool& national,
                        bool& international);
// Splits the part after the country prefix into area code and subscriber number.
int CleanPhoneNumber(std::string_view number, int start, std::string& area,
                     std::string& subscriber, bool trunkPrefix, bool international);
// "+43(1)2345678", or "+4312345678" with form 1.
std::string NormalizePhoneNumber(std::string_view number, int form);

}  // namespace kalvo
