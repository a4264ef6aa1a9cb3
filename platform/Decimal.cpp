#include "platform/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace kalvo {

std::string FormatFixedExact(double x, int n) {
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

double RoundDecimal(double x, int n) {
  std::string s = FormatFixedExact(x, n);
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
