#pragma once
// Program-wide values of the document in work that the editor, the loader, the totals and the
// item-text splitting share.
#include "core/valuetable/WorkDocumentValues.h"

namespace kalvo {

inline constexpr int AmountDecimals = 2;  // line totals, discounts, taxes, sums
inline constexpr int MaxVatRates = 5;

}  // namespace kalvo
