/*
 * Turns one row of the parallel product result lists into the texts of the input line. Every list
 * is read through At, so a list shorter than the row index yields an empty text. The price is
 * formatted before the scale is completed, because the scale's first step is built from the
 * finished price text.
 */
#include "data/ProductPick.h"

#include "core/NumberText.h"
#include "core/PriceScale.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/ResultLists.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

const std::string& At(const std::vector<std::string>& list, size_t row) {
  // Static because a reference is returned and must outlive the call.
  static const std::string empty;
  return row < list.size() ? list[row] : empty;
}

// The entry without its leading number: what follows the quantity is its unit.
std::string AfterLeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // The start before the sign is kept, so a text without digits such as "-kg" comes back whole,
  // while "2.5 kg" gives "kg".
  size_t start = i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  bool digits = false;
  while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.')) {
    digits = digits || text[i] != '.';
    ++i;
  }
  return digits ? Trim(text.substr(i)) : Trim(text.substr(start));
}

}  // namespace

ProductPick PickProductRow(size_t row, bool completeScale) {
  const ProductResultLists& r = ProductResultColumns();
  const ConfigValues& c = Config();
  ProductPick pick;
  pick.priceScale = At(r[ProductResult::STAFFEL], row);
  std::string stueck = ReplaceAll(At(r[ProductResult::STUECK], row), ",", ".");
  double q = LeadingDecimal(stueck);
  pick.number = At(r[ProductResult::KURZBEZ], row);
  pick.description = At(r[ProductResult::BEZ], row);

  int decimals = c.EINZELPREISNACHKOMMASTELLEN;
  double price = RoundToDecimals(LeadingDecimal(ReplaceAll(At(r[ProductResult::PREIS], row), ",", ".")),
                                 decimals);
  // The division follows the rounding, so the quotient can have further decimals until it is
  // formatted. A value of 0 or below leaves the price as it is.
  if (c.ODBCPRKORRPREIS > 0) price /= c.ODBCPRKORRPREIS;
  pick.price = FormatNumber(price, -decimals);

  if (completeScale) {
    // With the price text "5", the scale "10=4" becomes "1=5;10=4"; an empty scale stays empty.
    if (!pick.priceScale.empty() && !StartsWith(pick.priceScale, "1="))
      pick.priceScale = "1=" + pick.price + ";" + pick.priceScale;
    if (!pick.priceScale.empty()) pick.priceScale = SortScaleList(pick.priceScale);
  }

  pick.vat = At(r[ProductResult::MWST], row);
  if (pick.vat.empty()) pick.vat = c.STANDARDMWST;

  // A unit word alone ("Stk") means one piece; a quantity in the entry is not repeated.
  if (q == 0 && stueck.empty())
    pick.quantity = "1";
  else if (q == 0)
    pick.quantity = QuantityToText(1) + " " + stueck;
  else
    pick.quantity = QuantityToText(q) + " " + AfterLeadingNumber(stueck);
  // An entry without a unit, such as "3", leaves the separating blank at the end.
  TrimTrailingChar(' ', pick.quantity);
  return pick;
}

}  // namespace kalvo
