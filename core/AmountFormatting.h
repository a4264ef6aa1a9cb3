#pragma once
// Amounts in the format the profile chooses.
#include <string>

namespace kalvo {

// FormatAmount (German, with thousands points) when WAEHRUNGSFORMAT is not 0, else
// FormatNumber.
std::string FormatAmountBySetting(double amount, int decimals);

}  // namespace kalvo
