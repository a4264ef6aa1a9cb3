#include "documents/ItemLine.h"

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

double ItemLineTotal(double price, double quantity) {
  double unit = RoundToDecimals(price, Config().EINZELPREISNACHKOMMASTELLEN);
  return RoundToDecimals(unit * quantity, AmountDecimals);
}

}  // namespace kalvo
