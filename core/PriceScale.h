#pragma once
// Quantity price scales of products: entries "quantity=price" separated by ";".
#include <string>
#include <string_view>

namespace kalvo {

// The entries in ascending order of quantity (equal quantities keep their order); empty for a
// text without ";".
std::string SortScaleList(std::string_view scale);
// The price of the last entry whose quantity is not above the whole part of quantity; the
// given price when none applies or the scale has no ";".
double ApplyScalePrice(double price, double quantity, std::string_view scale);

}  // namespace kalvo
