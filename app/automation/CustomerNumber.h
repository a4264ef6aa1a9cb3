#pragma once
// Customer numbers handed over by another program. They are read in 64 bits and checked
// against what a customer number can be (1 to 2147483647, the KUNDENNR column), so a number
// too large never wraps round to some other customer's.
#include <optional>
#include <string_view>

namespace kalvo {

// The -G number: digits only, blanks around them allowed; nullopt for anything else (trailing
// junk, a sign, 0, out of range).
std::optional<int> ParseAutomationCustomerNumber(std::string_view text);

// The number after "!!" in a letter command file: the leading integer as C's atoi reads it, as
// those files always had it; outside 1 to 2147483647 it is 0, no customer.
int LetterCustomerNumber(std::string_view text);

}  // namespace kalvo
