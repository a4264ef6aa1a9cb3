#include "documents/DocumentTotals.h"

#include "core/NumberText.h"

namespace kalvo {
namespace {
double Cents(double x) { return RoundToDecimals(x, AmountDecimals); }
}  // namespace

void DocumentTotals::ClearTotals() { *this = DocumentTotals(); }

int DocumentTotals::FindVatRate(double rate) const {
  for (int i = 0; i < vatCount && i < MaxVatRates; ++i)
    if (vatRates[i] == rate) return i;
  return -1;
}

void DocumentTotals::AddVatRate(double rate) {
  if (FindVatRate(rate) >= 0 || vatCount >= MaxVatRates) return;
  vatRates[vatCount++] = rate;
}

namespace {
// One line total into the held rate i.
void AddAt(DocumentTotals& t, int i, double rate, double amount, double discountPercent,
           bool gross) {
  // The discount is rounded per line, so the printed discount is the sum of what each line lost.
  double d = RoundToDecimals(amount * discountPercent / 100, AmountDecimals);
  double n = amount - d;
  t.linesTotal += amount;
  t.vatTax[i] += gross ? rate * n / (100 + rate) : rate * n / 100;
  t.vatNet[i] += n;
  t.vatDiscount[i] += d;
  t.netTotal += n;
}
}  // namespace

bool DocumentTotals::AddToVatRate(double rate, double amount, double discountPercent, bool gross) {
  int i = FindVatRate(rate);
  if (i < 0) return false;
  AddAt(*this, i, rate, amount, discountPercent, gross);
  return true;
}

bool DocumentTotals::AddToVatRate(double rate, double amount, double discountPercent) {
  return AddToVatRate(rate, amount, discountPercent, DocValues().grossMode != 0);
}

void DocumentTotals::FinishVatTable(bool gross) {
  taxTotal = 0.0;
  discountTotal = 0.0;
  // Tax is rounded once per rate, never per line: that is the figure the VAT table prints.
  for (int i = 0; i < vatCount; ++i) {
    vatTax[i] = Cents(vatTax[i]);
    vatNet[i] = Cents(vatNet[i]);
    vatDiscount[i] = Cents(vatDiscount[i]);
    taxTotal += vatTax[i];
    discountTotal += vatDiscount[i];
  }
  // Sums are held in whole cents, so a skonto tie, a zero total or the credit-note test never
  // hangs on the noise of adding many doubles.
  taxTotal = Cents(taxTotal);
  discountTotal = Cents(discountTotal);
  linesTotal = Cents(linesTotal);
  netTotal = Cents(netTotal);
  total = Cents(gross ? netTotal : netTotal + taxTotal);
}

int ComputeTotals(std::span<const TotalsLine> lines, double discountPercent, bool gross,
                  DocumentTotals& out) {
  out.ClearTotals();
  int unplaced = 0;
  for (const TotalsLine& line : lines) {
    // AddVatRate then AddToVatRate with one search: a new rate is found again where it was
    // appended, unless it equals nothing (NaN), and then the line has no place.
    int i = out.FindVatRate(line.rate);
    if (i < 0 && out.vatCount < MaxVatRates) {
      out.vatRates[out.vatCount++] = line.rate;
      if (line.rate == line.rate) i = out.vatCount - 1;
    }
    if (i < 0)
      ++unplaced;
    else
      AddAt(out, i, line.rate, line.amount, discountPercent, gross);
  }
  out.FinishVatTable(gross);
  return unplaced;
}

}  // namespace kalvo
