/*
 * Formats numbers with the platform's decimal functions; amounts then get a comma, grouping or
 * padding, and a sign.
 */
#include "core/NumberText.h"

#include <cmath>

#include "platform/Decimal.h"

namespace kalvo {

std::string LongToText(long long value) { return std::to_string(value); }

std::string FormatFixed(double x, int n) { return FormatFixedExact(x, n); }

std::string FormatNumber(double x, int n) {
  std::string s = FormatFixedExact(x, n < 0 ? -n : n);
  // Without the test for a point, the zeros of a whole number such as 100 would be stripped.
  if (n < 0 && s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0') s.pop_back();
    while (!s.empty() && s.back() == '.') s.pop_back();
  }
  return s;
}

std::string QuantityToText(double x) {
  // The limit is 2^31, which keeps the cast well within long long; larger values and fractions
  // take the other way.
  if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 2147483648.0)
    return std::to_string(static_cast<long long>(x));
  return FormatNumber(x, -4);
}

std::string FormatAmount(double x, int n, int padCount, char pad) {
  std::string s = FormatFixedExact(std::fabs(x), n < 0 ? 0 : n);
  size_t dot = s.find('.');
  if (dot != std::string::npos) s[dot] = ',';
  if (padCount > 0) {
    s.insert(0, size_t(padCount), pad);
  } else {
    // Every group of three gets its point (the old code stopped after two).
    size_t intLen = dot == std::string::npos ? s.size() : dot;
    // Works from the right, so earlier positions stay correct: 1234567 becomes 1234.567, then
    // 1.234.567.
    for (size_t pos = intLen; pos > 3; pos -= 3) s.insert(pos - 3, 1, '.');
  }
  // Tests the rounded value, so -0.004 with two decimals gives "0,00" without a minus.
  bool zero = RoundDecimal(std::fabs(x), n < 0 ? 0 : n) == 0.0;
  if (x < 0 && !zero) s.insert(s.begin(), '-');
  return s;
}

}  // namespace kalvo
