#pragma once
// Program-wide values of the document in work that the editor, the loader, the totals and the
// item-text splitting share.
namespace kalvo {

inline constexpr int AmountDecimals = 2;  // line totals, discounts, taxes, sums
inline constexpr int MaxVatRates = 5;

struct DocumentValues {
  int GrossMode = 0;     // 1: the current document's prices include VAT
  int ItemRowLines = 1;  // text lines per item row; a loaded document or the conditions set it
};
DocumentValues& DocValues();

}  // namespace kalvo
