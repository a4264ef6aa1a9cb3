#pragma once
// Locale-independent number text. Rounding works on the exact decimal expansion of the double, so
// a true half (0.125) goes away from zero and a value stored just below a half (2.675) goes down.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvo {

// x with n decimals (n >= 0), point as separator, rounded half away from zero.
std::string FormatFixedExact(double x, int n);

namespace decimal_detail {

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// |x| * 10^n rounded half away from zero, computed exactly: 10^n is a double up to n = 22, fma
// gives the product's rounding error, and below 2^52 the whole and fractional parts of the
// rounded product are exact, so the true fraction is compared with one half without error.
// False where this does not hold (huge values, many decimals): the expansion decides there.
// Inline so a constant n folds into the caller's loop.
[[gnu::always_inline]] inline bool ScaledRound(double x, int n, uint64_t& out) {
  if (n > 22) return false;
  const double a = std::fabs(x);
  const double p = kPowersOfTen[n];
  const double y = a * p;
  if (!(y < 0x1p52)) return false;
  // The true product is below one half: no tie is possible this far down.
  if (y < 0.25) {
    out = 0;
    return true;
  }
  const double whole = double(int64_t(y));  // y >= 0.25 and below 2^52: truncation is floor
  const double fromHalf = y - whole - 0.5;  // exact
  // The product's error is below half an ulp of y, within y * 2^-52: only a fraction that close
  // to the half needs it.
  if (std::fabs(fromHalf) > y * 0x1p-52) {
    out = uint64_t(whole) + (fromHalf > 0 ? 1 : 0);
    return true;
  }
  const double e = std::fma(a, p, -y);  // a * p == y + e exactly
  const double beyondHalf = fromHalf + e;  // the sign is exact
  out = uint64_t(whole) + (beyondHalf >= 0 ? 1 : 0);
  return true;
}

[[gnu::always_inline]] inline double ScaledValue(uint64_t scaled, int n, bool negative) {
  // Both operands are exact, so the quotient is the double nearest to the decimal result,
  // as reading its text would give; a zero result is +0.
  if (scaled == 0) return 0.0;
  const double v = double(int64_t(scaled)) / kPowersOfTen[n];  // scaled is below 2^53
  return negative ? -v : v;
}

// RoundDecimal where the quick way does not hold: through the expansion.
double RoundDecimalByExpansion(double x, int n);

}  // namespace decimal_detail

// x rounded to n decimals by the rule above.
inline double RoundDecimal(double x, int n) {
  if (n < 0) n = 0;
  uint64_t scaled;
  if (std::isfinite(x) && decimal_detail::ScaledRound(x, n, scaled))
    return decimal_detail::ScaledValue(scaled, n, std::signbit(x));
  return decimal_detail::RoundDecimalByExpansion(x, n);
}
// RoundDecimal and FormatFixedExact of x at once; text is overwritten.
double RoundDecimalText(double x, int n, std::string& text);

// FormatFixedExact by printing the double's whole decimal expansion: slow, but plainly right,
// and what the faster way is checked against.
std::string FormatFixedByExpansion(double x, int n);

// Whole text as a number ("12.5", "-3", " 7 "); nullopt for anything else, "12,50" included.
std::optional<double> ParseDecimal(std::string_view text);

// Leading decimal integer as C's atoi reads it: blanks, a sign, digits; 0 when none.
long long LeadingInteger(std::string_view text);

// Leading number as C's atof reads it (point separator); 0 when none.
double LeadingDecimal(std::string_view text);
// The same; decimals gets the number of decimals written when the text was a short plain number
// (its value is then the double nearest to it), else -1.
double LeadingDecimal(std::string_view text, int& decimals);
// RoundDecimal(LeadingDecimal(text), n), with decimals as above.
double LeadingDecimalRounded(std::string_view text, int n, int& decimals);
// The same, but nullopt when the leading number does not fit a double (LeadingDecimal gives 0
// then, which must not pass for the number typed).
std::optional<double> LeadingDecimalChecked(std::string_view text);

}  // namespace kalvo
