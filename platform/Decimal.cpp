#include "platform/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>

namespace kalvo {

namespace {

using decimal_detail::kPowersOfTen;
using decimal_detail::ScaledRound;
using decimal_detail::ScaledValue;

}  // namespace

std::string FormatFixedByExpansion(double x, int n) {
  if (n < 0) n = 0;
  if (!std::isfinite(x)) return x != x ? "nan" : (x < 0 ? "-inf" : "inf");
  // Every double has at most 1074 fractional binary digits, hence at most that many decimal
  // ones: this precision is the exact expansion.
  static thread_local char buf[1500];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 1080);
  std::string s(buf, res.ptr);
  size_t dot = s.find('.');
  std::string ip = s.substr(0, dot), fp = s.substr(dot + 1);
  bool up = fp.size() > size_t(n) && fp[n] >= '5';
  std::string digits = ip + fp.substr(0, n);
  if (up) {
    int i = int(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i];
  }
  std::string out = digits.substr(0, digits.size() - n);
  if (n > 0) out += "." + digits.substr(digits.size() - n);
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  if (std::signbit(x) && !zero) out.insert(out.begin(), '-');
  return out;
}

namespace {

// The text of scaled / 10^n: at least one digit before the point ("0.05"), no sign for zero.
// Written from the last digit backwards into one buffer, so the string is assigned once.
void WriteScaled(uint64_t scaled, int n, bool negative, std::string& text) {
  char buf[48];  // scaled <= 2^52 has at most 16 digits, n <= 22
  char* const end = buf + sizeof buf;
  char* p = end;
  uint64_t rest = scaled;
  for (int k = 0; k < n; ++k, rest /= 10) *--p = char('0' + rest % 10);
  if (n > 0) *--p = '.';
  do *--p = char('0' + rest % 10);
  while ((rest /= 10) != 0);
  if (negative && scaled != 0) *--p = '-';
  text.assign(p, end);
}

}  // namespace

std::string FormatFixedExact(double x, int n) {
  if (n < 0) n = 0;
  uint64_t scaled;
  if (!std::isfinite(x) || !ScaledRound(x, n, scaled)) return FormatFixedByExpansion(x, n);
  std::string text;
  WriteScaled(scaled, n, std::signbit(x), text);
  return text;
}

double RoundDecimalText(double x, int n, std::string& text) {
  if (n < 0) n = 0;
  uint64_t scaled;
  if (std::isfinite(x) && ScaledRound(x, n, scaled)) {
    WriteScaled(scaled, n, std::signbit(x), text);
    return ScaledValue(scaled, n, std::signbit(x));
  }
  text = FormatFixedByExpansion(x, n);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

double decimal_detail::RoundDecimalByExpansion(double x, int n) {
  std::string s = FormatFixedByExpansion(x, n);
  double v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

std::optional<double> ParseDecimal(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  if (b == e) return std::nullopt;
  if (text[b] == '+') ++b;
  double v = 0;
  auto res = std::from_chars(text.data() + b, text.data() + e, v, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != text.data() + e) return std::nullopt;
  return v;
}

long long LeadingInteger(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' ||
                             text[i] == '\r'))
    ++i;
  bool neg = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';
  long long v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = v * 10 + (text[i++] - '0');
    if (v > (1LL << 53)) break;
  }
  return neg ? -v : v;
}

std::optional<double> LeadingDecimalChecked(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  double v = 0;
  auto res = std::from_chars(text.data() + i, text.data() + text.size(), v,
                             std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range || !std::isfinite(v)) return std::nullopt;
  return res.ec == std::errc() ? v : 0.0;
}

namespace {

// Plain "-12.345" with at most 15 significant digits and 22 decimals, as a whole number of
// digits and the decimals written. Anything else (exponents, long texts, no digits) is left
// to from_chars.
struct ShortDigits {
  uint64_t digits = 0;
  int decimals = 0;
  bool negative = false;
};

[[gnu::always_inline]] inline bool ScanShortDecimal(std::string_view text, ShortDigits& out) {
  size_t i = 0;
  out.negative = i < text.size() && text[i] == '-';
  if (out.negative) ++i;
  uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      if (++count > 15) return false;
      digits = digits * 10 + uint64_t(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (count == 0 || decimals > 22) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) return false;
  out.digits = digits;
  out.decimals = decimals;
  return true;
}

// The digits as a whole number and 10^decimals are both exact doubles, so their quotient is the
// correctly rounded value from_chars gives.
[[gnu::always_inline]] inline double ShortValue(const ShortDigits& d) {
  const double v =
      d.decimals ? double(d.digits) / kPowersOfTen[d.decimals] : double(d.digits);
  return d.negative ? -v : v;
}

// Where the leading number starts: after blanks and a plus sign.
[[gnu::always_inline]] inline std::string_view NumberStart(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  return text.substr(i);
}

double LongDecimal(std::string_view number) {
  double v = 0;
  auto res = std::from_chars(number.data(), number.data() + number.size(), v,
                             std::chars_format::general);
  return res.ec == std::errc() ? v : 0;
}

constexpr uint64_t kWholeTens[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000};

}  // namespace

double LeadingDecimal(std::string_view text) {
  int decimals;
  return LeadingDecimal(text, decimals);
}

double LeadingDecimal(std::string_view text, int& decimals) {
  decimals = -1;
  const std::string_view number = NumberStart(text);
  ShortDigits d;
  if (ScanShortDecimal(number, d)) {
    decimals = d.decimals;
    return ShortValue(d);
  }
  return LongDecimal(number);
}

double LeadingDecimalRounded(std::string_view text, int n, int& decimals) {
  decimals = -1;
  if (n < 0) n = 0;
  const std::string_view number = NumberStart(text);
  ShortDigits d;
  if (!ScanShortDecimal(number, d)) return RoundDecimal(LongDecimal(number), n);
  decimals = d.decimals;
  // No more decimals than kept: the read value is the double nearest its decimal, which is what
  // rounding it gives; only a zero becomes +0.
  if (d.decimals <= n) return d.digits == 0 ? 0.0 : ShortValue(d);
  // The text's decimal lies at least 10^-decimals from any half of the last kept decimal unless
  // it is that half, and the read double is far closer to it than that (15 digits < 2^53 / 10),
  // so rounding the double and rounding the written digits agree. A written half is decided
  // by the double, as before.
  const int dropped = d.decimals - n;
  uint64_t kept = 0;
  if (dropped < 16) {
    const uint64_t unit = kWholeTens[dropped];
    kept = d.digits / unit;
    const uint64_t rest = d.digits % unit, half = unit / 2;
    if (rest == half) return RoundDecimal(ShortValue(d), n);
    if (rest > half) ++kept;
  }  // else the digits (below 10^15) are below half a unit: zero
  return ScaledValue(kept, n, d.negative);
}

}  // namespace kalvo
