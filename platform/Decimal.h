#pragma once
// Locale-independent number text. Rounding works on the exact decimal expansion of the double, so
// a true half (0.125) goes away from zero and a value stored just below a half (2.675) goes down.
#include <optional>
#include <string>
#include <string_view>

namespace kalvo {

// x with n decimals (n >= 0), point as separator, rounded half away from zero.
std::string FormatFixedExact(double x, int n);

// x rounded to n decimals by the rule above.
double RoundDecimal(double x, int n);

// FormatFixedExact by printing the double's whole decimal expansion: slow, but plainly right,
// and what the faster way is checked against.
std::string FormatFixedByExpansion(double x, int n);

// Whole text as a number ("12.5", "-3", " 7 "); nullopt for anything else, "12,50" included.
std::optional<double> ParseDecimal(std::string_view text);

// Leading decimal integer as C's atoi reads it: blanks, a sign, digits; 0 when none.
long long LeadingInteger(std::string_view text);

// Leading number as C's atof reads it (point separator); 0 when none.
double LeadingDecimal(std::string_view text);
// The same, but nullopt when the leading number does not fit a double (LeadingDecimal gives 0
// then, which must not pass for the number typed).
std::optional<double> LeadingDecimalChecked(std::string_view text);

}  // namespace kalvo
