#include "documents/ItemLine.h"

#include <utility>

#include "documents/DocumentValues.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"

namespace kalvo {

void ItemLine::Clear() { *this = ItemLine(); }

void ItemLine::SetStoredDesignation(std::string_view stored) {
  IsContinuation = 0;
  if (StartsWith(stored, kFirstPartMarker)) {
    stored.remove_prefix(kFirstPartMarker.size());
  } else if (StartsWith(stored, kFurtherPartMarker)) {
    stored.remove_prefix(kFurtherPartMarker.size());
    IsContinuation = 1;
  }
  BEZEICH = std::string(stored);
}

ItemLine TypedItemLine(std::string quantity, std::string number, std::string designation,
                       std::string vat, std::string price, std::string total, std::string scale) {
  ItemLine line;
  line.QuantityText = std::move(quantity);
  line.KURZBEZ = std::move(number);
  line.BEZEICH = std::move(designation);
  line.VatText = std::move(vat);
  line.PriceText = std::move(price);
  line.TotalText = std::move(total);
  line.STAFFEL = std::move(scale);
  return line;
}

double ItemLineTotal(double price, double quantity) {
  double unit = RoundToDecimals(price, Config().EINZELPREISNACHKOMMASTELLEN);
  return RoundToDecimals(unit * quantity, AmountDecimals);
}

}  // namespace kalvo
