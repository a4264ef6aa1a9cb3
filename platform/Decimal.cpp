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
bool ScaledRound(double x, int n, uint64_t& out) {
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
  const double e = std::fma(a, p, -y);  // a * p == y + e exactly
  const double whole = double(int64_t(y));  // y >= 0.25 and below 2^52: truncation is floor
  const double beyondHalf = (y - whole - 0.5) + e;  // the sign is exact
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

std::string FormatFixedExact(double x, int n) {
  if (n < 0) n = 0;
  uint64_t scaled;
  if (!std::isfinite(x) || !ScaledRound(x, n, scaled)) return FormatFixedByExpansion(x, n);
  char buf[32];
  std::string digits(buf, std::to_chars(buf, buf + sizeof buf, scaled).ptr);
  // At least one digit before the point: 5 with two decimals is "0.05".
  if (digits.size() < size_t(n) + 1) digits.insert(0, size_t(n) + 1 - digits.size(), '0');
  std::string out;
  out.reserve(digits.size() + 2);
  if (std::signbit(x) && scaled != 0) out += '-';
  const size_t point = digits.size() - size_t(n);
  out.append(digits, 0, point);
  if (n > 0) {
    out += '.';
    out.append(digits, point, std::string::npos);
  }
  return out;
}

double RoundDecimal(double x, int n) {
  if (n < 0) n = 0;
  uint64_t scaled;
  if (std::isfinite(x) && ScaledRound(x, n, scaled)) {
    // Both operands are exact, so the quotient is the double nearest to the decimal result,
    // as reading its text would give; a zero result is +0.
    if (scaled == 0) return 0.0;
    const double v = double(scaled) / kPowersOfTen[n];
    return std::signbit(x) ? -v : v;
  }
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

double LeadingDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  if (start < text.size() && text[start] == '+') ++start;
  double v = 0;
  auto res = std::from_chars(text.data() + start, text.data() + text.size(), v,
                             std::chars_format::general);
  if (res.ec != std::errc()) return 0;
  return v;
}

}  // namespace kalvo
