#pragma once
// One row of the product results as the product input line takes it: quantity text with the
// unit, price rounded and corrected, the price scale with its first step, the VAT rate.
#include <string>

namespace kalvo {

struct ProductPick {
  std::string quantity, number, description, vat, price, priceScale;
};

// Row r of the product results. completeScale (a click in the list): a scale that does not
// begin with "1=" gets the step "1=" and the price in front, and a scale is sorted by quantity;
// otherwise the scale is taken as found.
ProductPick PickProductRow(size_t row, bool completeScale);

}  // namespace kalvo
