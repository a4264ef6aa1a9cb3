#include "documents/EditorTotals.h"

#include <cmath>
#include <cstdio>

#include "documents/DocumentRecord.h"
#include "core/NumberText.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

double ReadNumber(std::string_view text) { return LeadingDecimal(text); }

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Quantity breaks "qty=price;qty=price": the last break not above the whole quantity wins.
// Blanks anywhere are ignored; a text without any is read in place.
double ScalePrice(double price, double quantity, std::string_view scale) {
  if (scale.find(';') == std::string_view::npos) return price;
  std::string stripped;
  if (scale.find(' ') != std::string_view::npos) {
    stripped = WithoutBlanks(scale);
    scale = stripped;
  }
  double whole = std::trunc(quantity);
  for (size_t start = 0; start <= scale.size();) {
    size_t semi = scale.find(';', start);
    if (semi == std::string_view::npos) semi = scale.size();
    std::string_view piece = scale.substr(start, semi - start);
    start = semi + 1;
    if (piece.empty()) continue;
    size_t eq = piece.find('=', 1);
    if (eq == std::string_view::npos) continue;
    if (double(LeadingInteger(piece)) <= whole) price = ReadNumber(piece.substr(eq + 1));
  }
  return price;
}

std::string Amount(double x) { return FormatFixed(x, AmountDecimals); }

}  // namespace

double ConvertHoursQuantity(std::string& cell) {
  double quantity = ReadNumber(cell);
  const std::string& unit = Config().STUNDENMINUTENUMWANDLUNGTXT;
  // An empty unit text would turn every quantity into hours.
  if (unit.empty() || cell.find(unit) == std::string::npos) return quantity;
  if (!std::isfinite(quantity)) return 0.0;
  // h.mm as written with two decimals; the sign is kept apart so -0.30 stays negative, and
  // minutes of 60 or more carry into the hours.
  std::string text = FormatFixed(std::fabs(quantity), 2);
  size_t dot = text.find('.');
  long hours = long(LeadingInteger(text));
  long minutes = long(LeadingInteger(text.substr(dot + 1)));
  hours += minutes / 60;
  minutes %= 60;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%ld.%02ld", quantity < 0 ? "-" : "", hours,
                minutes * 10 / 6);
  quantity = ReadNumber(buf);
  // The upper-case unit marks the cell as converted, so the next run leaves it alone.
  cell = std::string(buf) + " " + ToUpperLatin1(unit);
  return quantity;
}

int EstimatePageCount(int documentType, int itemRowLines, int rowCount, int paymentMethod,
                      bool duplexPrinting) {
  std::array<int, 4> L = Layout().ItemRowCounts;
  if (IsDunningLetterType(documentType))
    for (int& l : L) l -= 3;
  int needed = itemRowLines * rowCount;
  int slip = (documentType == kInvoice && paymentMethod == 0) ? 1 : 0;
  int pages = 1;
  for (int n = 1; n <= 30; ++n) {
    int fit = CumulativeLinesUpToPage(n, duplexPrinting ? "duplex" : "", slip,
                                      Config().ERLAGSCHEINTYPE, L[0], 0, L[2], L[3]);
    if (fit >= needed) break;
    ++pages;
  }
  return pages;
}

EditorTotals CalculateEditorTotals(std::vector<ItemLine>& rows, EditorConditions& c) {
  EditorTotals out;
  const int type = c.documentType;
  const bool dunning = IsDunningLetterType(type);
  const int priceDecimals = Config().EINZELPREISNACHKOMMASTELLEN;
  c.discountPercent = ReplaceAll(c.discountPercent, ",", ".");
  c.skontoPercent = ReplaceAll(c.skontoPercent, ",", ".");
  const double discountPercent = ReadNumber(c.discountPercent);

  double sum = 0.0;
  std::vector<TotalsLine> lines;
  lines.reserve(rows.size());
  for (ItemLine& row : rows) {
    double quantity = ConvertHoursQuantity(row.QuantityText);
    int written;
    double price = LeadingDecimalRounded(row.PriceText, priceDecimals, written);
    // Without a scale the price stays as rounded (rounding a rounded value changes nothing).
    double scaled = row.STAFFEL.empty()
                        ? price
                        : RoundToDecimals(ScalePrice(price, quantity, row.STAFFEL), priceDecimals);
    if (scaled != price) {
      price = scaled;
      row.PriceText = FormatFixed(price, priceDecimals);
    }
    double rate = ReadNumber(row.VatText);
    double lineTotal = RoundDecimalText(price * quantity, AmountDecimals, row.TotalText);
    sum += dunning ? price : lineTotal;
    lines.push_back({rate, lineTotal});
  }
  out.unplacedLines = ComputeTotals(lines, discountPercent, c.grossMode, out.vat);

  sum = RoundToDecimals(sum, AmountDecimals);
  out.sumText = Amount(sum);
  out.discountText = Amount(out.vat.DiscountTotal);
  double subtotal = RoundToDecimals(sum - ReadNumber(out.discountText), AmountDecimals);
  double fee = 0.0;
  if (type == kDunning1) fee = c.dunningFees[1];
  // The third letter takes stage 2's fee.
  if (type == kDunning2 || type == kDunning3) fee = c.dunningFees[2];
  if (dunning) out.discountText = Amount(fee);
  out.subtotalText = Amount(subtotal);
  out.taxText = Amount(out.vat.TaxTotal);
  out.shownTax = ReadNumber(out.taxText);
  out.total = RoundToDecimals(c.grossMode ? subtotal : subtotal + out.shownTax, AmountDecimals);
  // A manual dunning letter keeps its stage in the skonto field.
  double skontoPercent = type == kManualDunning ? 0.0 : ReadNumber(c.skontoPercent);
  double skonto = out.total >= 0 ? out.total * skontoPercent / 100 : 0.0;
  out.skontoText = Amount(skonto);
  out.finalText = dunning ? Amount(fee + sum) : Amount(out.total - ReadNumber(out.skontoText));

  out.pages = EstimatePageCount(type, c.itemRowLines, int(rows.size()), c.paymentMethod,
                                c.duplexPrinting);
  if (!rows.empty()) {
    out.statusText = "Produkteinträge: " + std::to_string(rows.size());
    if (out.pages > 1) out.statusText += "\nSeiten: " + std::to_string(out.pages);
  }
  return out;
}

}  // namespace kalvo
