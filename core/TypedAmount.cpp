/*
 * Converts amounts between what a user types, the stored form with a decimal point, and the German
 * form on screen. StoredNumberText cuts the leading number out of the text and lets PointForm
 * check and rewrite its separators; WithDecimalPoint and ReadTypedAmount build on its result.
 * ScreenNumberText goes the opposite way and works alone.
 */
#include "core/TypedAmount.h"

#include <algorithm>

#include "platform/Decimal.h"

namespace kalvo {
namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!Digit(c)) return false;
  return true;
}

// "1.234.567": one to three digits, then groups of three after each point.
bool GroupedWhole(std::string_view s) {
  // For "1.234.567" the first point is at 1, so the loop checks the groups at 1 and 5 and ends at
  // 9, the text's length. "1.23" fails because its last group is too short.
  const size_t first = s.find('.');
  if (first == 0 || first > 3 || first == std::string_view::npos) return false;
  if (!AllDigits(s.substr(0, first))) return false;
  for (size_t at = first; at < s.size(); at += 4)
    if (s[at] != '.' || at + 4 > s.size() || !AllDigits(s.substr(at + 1, 3))) return false;
  return true;
}

std::string WithoutPoints(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '.') out += c;
  return out;
}

// The number's digits and separators written with a point; nullopt when they are malformed.
std::optional<std::string> PointForm(std::string_view n) {
  const size_t comma = n.find(',');
  if (comma != std::string_view::npos) {
    // The first comma splits whole part and fraction, and either may be empty: "1.234,50" gives
    // "1234.50" and ",5" gives ".5".
    const std::string_view whole = n.substr(0, comma), fraction = n.substr(comma + 1);
    if (!AllDigits(fraction)) return std::nullopt;  // a second comma or a point after it
    if (whole.find('.') != std::string_view::npos && !GroupedWhole(whole)) return std::nullopt;
    return WithoutPoints(whole) + "." + std::string(fraction);
  }
  // Thus "1.234" stays 1.234, while "1.234.567" becomes 1234567.
  const size_t points = size_t(std::count(n.begin(), n.end(), '.'));
  // One point is the decimal point, as it always was; more are thousands points.
  if (points <= 1) return std::string(n);
  if (!GroupedWhole(n)) return std::nullopt;
  return WithoutPoints(n);
}

}  // namespace

std::optional<std::string> StoredNumberText(std::string_view typed) {
  size_t at = typed.find_first_not_of(" \t");
  if (at == std::string_view::npos) return std::nullopt;
  const size_t start = at;
  if (typed[at] == '+' || typed[at] == '-') ++at;
  const size_t numberStart = at;
  while (at < typed.size() && (Digit(typed[at]) || typed[at] == '.' || typed[at] == ',')) ++at;
  const std::string_view number = typed.substr(numberStart, at - numberStart);
  // The scan above also accepts separators alone, such as "-" followed by ",", so at least one
  // digit is required.
  bool anyDigit = false;
  for (char c : number) anyDigit = anyDigit || Digit(c);
  if (!anyDigit) return std::nullopt;
  std::optional<std::string> point = PointForm(number);
  if (!point) return std::nullopt;
  // Leading blanks are dropped, but the sign and everything behind the number stay: "  +5,5 g"
  // gives "+5.5 g".
  return std::string(typed.substr(start, numberStart - start)) + *point + std::string(typed.substr(at));
}

std::string WithDecimalPoint(std::string_view typed) {
  if (std::optional<std::string> stored = StoredNumberText(typed)) return *stored;
  std::string out(typed);
  std::replace(out.begin(), out.end(), ',', '.');
  return out;
}

std::optional<double> ReadTypedAmount(std::string_view typed) {
  const std::optional<std::string> stored = StoredNumberText(typed);
  if (!stored) return std::nullopt;
  // StoredNumberText returns a text with at least one digit, so end is a real position.
  size_t end = stored->find_last_not_of(" \t");
  return ParseDecimal(std::string_view(*stored).substr(0, end + 1));
}

std::string ScreenNumberText(std::string_view stored) {
  size_t at = 0;
  if (!stored.empty() && stored[0] == '-') at = 1;
  const size_t point = stored.find('.', at);
  const std::string_view whole = stored.substr(at, point == std::string_view::npos ? std::string_view::npos : point - at);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : stored.substr(point + 1);
  // Text that is not a plain number, such as "+5", "1.2.3" or an empty one, is handed back as it
  // came.
  if (whole.empty() || !AllDigits(whole) || !AllDigits(fraction)) return std::string(stored);
  std::string out(stored.substr(0, at));
  for (size_t i = 0; i < whole.size(); ++i) {
    // A point goes in wherever the digits still to come form whole groups of three: in "1234" that
    // is at i = 1, giving "1.234". The i > 0 test keeps "123" from starting with a point.
    if (i > 0 && (whole.size() - i) % 3 == 0) out += '.';
    out += whole[i];
  }
  if (point != std::string_view::npos) out += "," + std::string(fraction);
  return out;
}

}  // namespace kalvo
