/*
 * Reads price scales such as "1=10;5=8". ApplyScalePrice does not sort: it walks the entries as
 * they stand and a later match replaces an earlier one, so a scale has to be in ascending order
 * first, which SortScaleList provides.
 */
#include "core/PriceScale.h"

#include <cmath>
#include <vector>

#include "core/TextHelpers.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

std::vector<std::string> Entries(std::string_view scale) {
  std::vector<std::string> pieces = SplitText(scale, ";");
  for (auto& p : pieces) p = ReplaceAll(std::move(p), " ", "");
  return pieces;
}

}  // namespace

std::string SortScaleList(std::string_view scale) {
  std::vector<std::string> pieces = Entries(scale);
  if (pieces.size() < 2) return {};
  std::vector<std::string> left;
  for (auto& p : pieces)
    if (!p.empty()) left.push_back(std::move(p));
  std::string out;
  while (!left.empty()) {
    size_t best = 0;
    // The strict comparison picks the first of equal quantities, which keeps their order.
    for (size_t i = 1; i < left.size(); ++i)
      if (LeadingInteger(left[i]) < LeadingInteger(left[best])) best = i;
    out += (out.empty() ? "" : ";") + left[best];
    left.erase(left.begin() + long(best));
  }
  return out;
}

double ApplyScalePrice(double price, double quantity, std::string_view scale) {
  std::vector<std::string> pieces = Entries(scale);
  if (scale.empty() || pieces.size() < 2) return price;
  const double whole = std::trunc(quantity);
  // With "1=10;5=8;10=6" and quantity 7.9, whole is 7: the price becomes 10, then 8, and the third
  // entry does not apply.
  for (const auto& p : pieces) {
    if (p.empty()) continue;
    size_t eq = p.find('=');
    // An entry without "=" or with nothing before it is passed over.
    if (double(LeadingInteger(p)) <= whole && eq != std::string::npos && eq >= 1)
      price = LeadingDecimal(std::string_view(p).substr(eq + 1));
  }
  return price;
}

}  // namespace kalvo
