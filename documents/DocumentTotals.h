#pragma once
// The money figures of a document: the VAT table (up to five rates) and the sums. One computation
// serves the editor and a stored document, so a printed invoice shows what the editor showed.
#include <array>
#include <span>

#include "documents/DocumentValues.h"

namespace kalvo {

struct DocumentTotals {
  int vatCount = 0;
  std::array<double, MaxVatRates> vatRates{};     // in order of first appearance
  std::array<double, MaxVatRates> vatTax{};       // tax per rate (rounded once finished)
  std::array<double, MaxVatRates> vatNet{};       // line totals after discount per rate
  std::array<double, MaxVatRates> vatDiscount{};  // discount per rate
  double taxTotal = 0.0;                          // sum of the rounded per-rate taxes
  double linesTotal = 0.0;                        // line totals before discount
  double netTotal = 0.0;                          // line totals after discount
  double total = 0.0;  // NetTotal, plus TaxTotal unless prices include VAT
  double discountTotal = 0.0;
  double skontoAmount = 0.0;  // stored documents: SKONTO x Total, a flag as much as a figure

  void ClearTotals();
  // Index of the rate among the rates held, -1 when it is not held.
  int FindVatRate(double rate) const;
  // Appends a rate not yet held while fewer than five are held.
  void AddVatRate(double rate);
  // Adds one line total under its rate; false when the rate is not held (nothing is added).
  bool AddToVatRate(double rate, double amount, double discountPercent, bool gross);
  bool AddToVatRate(double rate, double amount, double discountPercent);  // current GrossMode
  // Rounds each rate's tax and forms TaxTotal, DiscountTotal and Total.
  void FinishVatTable(bool gross);
};

struct TotalsLine {
  double rate = 0.0;
  double amount = 0.0;  // the line total
};

// Fills out from the lines: VAT table, sums and Total (SkontoAmount stays 0). Returns how many
// lines found no place in the VAT table; they are in no sum.
int ComputeTotals(std::span<const TotalsLine> lines, double discountPercent, bool gross,
                  DocumentTotals& out);

}  // namespace kalvo
