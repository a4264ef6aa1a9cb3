#include "platform/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>

namespace kalvo {

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// |x| * 10^n rounded half away from zero, computed exactly: 10^n is a double up to n = 22, fma
// gives the product's rounding error, and below 2^52 the whole and fractional parts of the
// rounded product are exact, so the true fraction is compared with one half without error.
// False where this does not hold (huge values, many decimals): the expansion decides there.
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
void WriteScaled(uint64_t scaled, int n, bool negative, std::string& text) {
  char digits[24];
  const size_t count = size_t(std::to_chars(digits, digits + sizeof digits, scaled).ptr - digits);
  const size_t zeros = count < size_t(n) + 1 ? size_t(n) + 1 - count : 0;
  char buf[64];
  char* p = buf;
  if (negative && scaled != 0) *p++ = '-';
  const size_t width = zeros + count, point = width - size_t(n);
  for (size_t k = 0; k < width; ++k) {
    if (k == point) *p++ = '.';
    *p++ = k < zeros ? '0' : digits[k - zeros];
  }
  text.assign(buf, p);
}

double ScaledValue(uint64_t scaled, int n, bool negative) {
  // Both operands are exact, so the quotient is the double nearest to the decimal result,
  // as reading its text would give; a zero result is +0.
  if (scaled == 0) return 0.0;
  const double v = double(int64_t(scaled)) / kPowersOfTen[n];  // scaled is below 2^53
  return negative ? -v : v;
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

double RoundDecimal(double x, int n) {
  if (n < 0) n = 0;
  uint64_t scaled;
  if (std::isfinite(x) && ScaledRound(x, n, scaled)) return ScaledValue(scaled, n, std::signbit(x));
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

// Plain "-12.345" with at most 15 significant digits and 22 decimals: the digits as a whole
// number and 10^decimals are both exact doubles, so their quotient is the correctly rounded
// value from_chars gives. Anything else (exponents, long texts, no digits) is left to it.
bool ShortDecimal(std::string_view text, double& out, int& written) {
  size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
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
  const double v = decimals ? double(digits) / kPowersOfTen[decimals] : double(digits);
  out = negative ? -v : v;
  written = decimals;
  return true;
}

}  // namespace

double LeadingDecimal(std::string_view text) {
  int decimals;
  return LeadingDecimal(text, decimals);
}

double LeadingDecimal(std::string_view text, int& decimals) {
  decimals = -1;
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (start < text.size() && text[start] == '+') ++start;
  double v = 0;
  if (ShortDecimal(text.substr(start), v, decimals)) return v;
  auto res = std::from_chars(text.data() + start, text.data() + text.size(), v,
                             std::chars_format::general);
  if (res.ec != std::errc()) return 0;
  return v;
}

}  // namespace kalvo
