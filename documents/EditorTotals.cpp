#include "documents/EditorTotals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/NumberText.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "documents/DocumentRecord.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

double ReadNumber(std::string_view text) { return LeadingDecimal(text); }

// A cell's text with its leading number written with a point, as the store reads it ("9,90",
// "1.234,50"); a text that has none to rewrite is taken as it stands.
std::string_view PointText(std::string_view text, std::string& rewritten) {
  const size_t points = size_t(std::count(text.begin(), text.end(), '.'));
  if (text.find(',') == std::string_view::npos && points <= 1) return text;
  rewritten = WithDecimalPoint(text);
  return rewritten;
}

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

// The unit price the totals take for a price already rounded to the price decimals: its
// quantity break, if the row has a scale. Without one the price stays as rounded (rounding a
// rounded value changes nothing).
double BreakPrice(double price, double quantity, const std::string& scale, int priceDecimals) {
  return scale.empty() ? price : RoundToDecimals(ScalePrice(price, quantity, scale), priceDecimals);
}

// The tax as the "MWSt" field shows it: rounded as Amount writes it.
double ShownTax(const DocumentTotals& vat) { return RoundDecimal(vat.taxTotal, AmountDecimals); }

}  // namespace

double ConvertHoursQuantity(std::string& cell) {
  std::string rewritten;
  double quantity = ReadNumber(PointText(cell, rewritten));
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
  std::array<int, 4> L = Layout().itemRowCounts;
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
    double quantity = ConvertHoursQuantity(row.quantityText);
    int written;
    std::string rewritten;
    double price =
        LeadingDecimalRounded(PointText(row.priceText, rewritten), priceDecimals, written);
    const double scaled = BreakPrice(price, quantity, row.STAFFEL, priceDecimals);
    if (scaled != price) {
      price = scaled;
      row.priceText = FormatFixed(price, priceDecimals);
    }
    double rate = ReadNumber(PointText(row.vatText, rewritten));
    double lineTotal = RoundDecimalText(price * quantity, AmountDecimals, row.totalText);
    sum += dunning ? price : lineTotal;
    lines.push_back({rate, lineTotal});
  }
  out.unplacedLines = ComputeTotals(lines, discountPercent, c.grossMode, out.vat);

  sum = RoundToDecimals(sum, AmountDecimals);
  out.sumText = Amount(sum);
  out.discountText = Amount(out.vat.discountTotal);
  double subtotal = RoundToDecimals(sum - ReadNumber(out.discountText), AmountDecimals);
  double fee = 0.0;
  if (type == kDunning1) fee = c.dunningFees[1];
  // The third letter takes stage 2's fee.
  if (type == kDunning2 || type == kDunning3) fee = c.dunningFees[2];
  if (dunning) out.discountText = Amount(fee);
  out.subtotalText = Amount(subtotal);
  out.taxText = Amount(out.vat.taxTotal);
  out.shownTax = ShownTax(out.vat);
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

double VatTotalOfLines(const std::vector<ItemLine>& lines, double discountPercent, bool grossMode) {
  const int priceDecimals = Config().EINZELPREISNACHKOMMASTELLEN;
  std::vector<TotalsLine> totalsLines;
  totalsLines.reserve(lines.size());
  for (const ItemLine& line : lines) {
    const double price = BreakPrice(RoundDecimal(line.PREIS, priceDecimals), line.MENGE,
                                    line.STAFFEL, priceDecimals);
    totalsLines.push_back({line.MWST, RoundDecimal(price * line.MENGE, AmountDecimals)});
  }
  DocumentTotals vat;
  ComputeTotals(totalsLines, discountPercent, grossMode, vat);
  return ShownTax(vat);
}

}  // namespace kalvo
