/*
 * Reads customer numbers in a strict way that returns nullopt and a lenient way that returns 0;
 * both check the range before narrowing to int.
 */
#include "app/automation/CustomerNumber.h"

#include <charconv>
#include <cstdint>

#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

bool IsCustomerNumber(long long n) { return n >= 1 && n <= INT32_MAX; }

}  // namespace

std::optional<int> ParseAutomationCustomerNumber(std::string_view text) {
  const std::string digits = Trim(text);
  // from_chars would accept a minus sign, so the first character must be a digit.
  if (digits.empty() || digits[0] < '0' || digits[0] > '9') return std::nullopt;
  long long n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // Reading must reach the end of the text: "1003x" stops at the "x" and is refused.
  if (ec != std::errc() || end != digits.data() + digits.size() || !IsCustomerNumber(n))
    return std::nullopt;
  return static_cast<int>(n);
}

int LetterCustomerNumber(std::string_view text) {
  const long long n = LeadingInteger(text);
  return IsCustomerNumber(n) ? static_cast<int>(n) : 0;
}

}  // namespace kalvo
