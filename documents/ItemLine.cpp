/*
 * Turns the typed texts of an item line into the numbers and unit the store keeps, strips split
 * markers from a stored designation and computes line totals. Quantity, VAT and price texts pass
 * WithDecimalPoint first, so the scanning helpers only need to know a point. Texts must be in
 * place before ReadLineNumbers runs.
 */
#include "documents/ItemLine.h"

#include <utility>

#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "Stück" counts 5 although
// it takes 6 bytes.
size_t CharacterCount(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the number C's atof reads at the start of the text ends (0 when there is none).
size_t LeadingNumberEnd(const std::string& t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    // An exponent counts only with a digit behind it: "2e3" is read to its end, while "2eur" ends
    // after the 2 and leaves "eur" as the unit.
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && IsDigit(t[j])) {
      while (j < t.size() && IsDigit(t[j])) ++j;
      i = j;
    }
  }
  return i;
}

// The word after the leading number of a quantity written with a point.
std::string UnitAfterNumber(const std::string& t) {
  size_t end = LeadingNumberEnd(t);
  if (end == 0 || end >= t.size() || CharacterCount(t) >= 60) return {};
  size_t start = t.find_first_not_of(" \t", end);
  if (start == std::string::npos) return {};
  size_t stop = t.find_first_of(" \t\r\n", start);
  return t.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

// The leading number of a text already written with a point; unreadable when no double holds it.
double PointNumber(std::string_view text, bool& unreadable) {
  // When the checked read fails, the value still comes from the plain read, so only the flag tells
  // the caller of the failure.
  const std::optional<double> checked = LeadingDecimalChecked(text);
  unreadable = !checked;
  return checked ? *checked : LeadingDecimal(text);
}

}  // namespace

void SplitQuantityText(const std::string& text, double& quantity, std::string& unit) {
  const std::string t = WithDecimalPoint(text);
  quantity = LeadingDecimal(t);
  unit = UnitAfterNumber(t);
}

void ReadLineNumbers(ItemLine& line) {
  UnreadableNumbers& u = line.unreadable;
  // Number and unit are cut from the same converted text. Each flag is overwritten, so running
  // again after a text was corrected clears the earlier failure.
  const std::string quantity = WithDecimalPoint(line.quantityText);
  line.MENGE = PointNumber(quantity, u.quantity);
  line.MEINHEIT = UnitAfterNumber(quantity);
  line.MWST = PointNumber(WithDecimalPoint(line.vatText), u.vat);
  line.PREIS = PointNumber(WithDecimalPoint(line.priceText), u.price);
}

void ItemLine::Clear() { *this = ItemLine(); }

void ItemLine::SetStoredDesignation(std::string_view stored) {
  // Reset first, so a line used before does not stay a continuation when this text has no marker.
  isContinuation = 0;
  if (StartsWith(stored, kFirstPartMarker)) {
    stored.remove_prefix(kFirstPartMarker.size());
  } else if (StartsWith(stored, kFurtherPartMarker)) {
    stored.remove_prefix(kFurtherPartMarker.size());
    isContinuation = 1;
  }
  BEZEICH = std::string(stored);
}

ItemLine TypedItemLine(std::string quantity, std::string number, std::string designation,
                       std::string vat, std::string price, std::string total, std::string scale) {
  ItemLine line;
  line.quantityText = std::move(quantity);
  line.KURZBEZ = std::move(number);
  line.BEZEICH = std::move(designation);
  line.vatText = std::move(vat);
  line.priceText = std::move(price);
  line.totalText = std::move(total);
  line.STAFFEL = std::move(scale);
  ReadLineNumbers(line);
  return line;
}

double ItemLineTotal(double price, double quantity) {
  // The price is rounded before multiplying: with two decimals for both steps, 0.126 x 100 becomes
  // 0.13 x 100 = 13.00, not 12.60.
  double unit = RoundToDecimals(price, Config().EINZELPREISNACHKOMMASTELLEN);
  return RoundToDecimals(unit * quantity, AmountDecimals);
}

}  // namespace kalvo
