// The item table of a document page: its column headers and the item rows of this page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/AmountFormatting.h"
#include "core/DateHelpers.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"
#include "printing/CPage.h"
#include "printing/render/PageJob.h"

namespace kalvo {
namespace {

// CellBox tests only the right and centre bits, so kLeft and a plain 0 are both padded on the
// left.
constexpr unsigned kLeft = 0x20;
constexpr unsigned kRight = 0x40;
constexpr unsigned kCentre = 0x80;

// Column k of the dunning table begins here.
int DunningColumnEdge(const PageJob& job, int k) {
  // Widths of 200 and 250 put column 2 at 450. A k of 5 gives the table's right edge, and a larger
  // k adds nothing.
  int x = 0;
  for (int i = 0; i < k && i < 5; ++i) x += job.layout.invoiceList.widths[size_t(i)];
  return x;
}

// One header cell, with its edges in region positions. When right is not beyond left,
// PrintTableHeader skips the column.
struct HeaderColumn {
  int left, right;
  std::string title;
};

// The edges chosen here must match those in PrintInvoiceRow and PrintDunningRow, or the titles no
// longer stand over their cells.
std::vector<HeaderColumn> HeaderColumns(const PageJob& job) {
  const PrintLayout& layout = job.layout;
  std::vector<HeaderColumn> columns;
  if (job.DunningLetter()) {
    for (int k = 0; k < 5; ++k) {
      std::string title = layout.invoiceList.titles[size_t(k)];
      // Only the local copy of the title changes; the layout's text stays as it is for later
      // pages.
      if (job.config.HONORARNOTE) title = ReplaceAll(title, "Rechn.", "Honorar ");
      columns.push_back({DunningColumnEdge(job, k), DunningColumnEdge(job, k + 1), title});
    }
    return columns;
  }
  const auto& titles = layout.itemTable.titles;
  const bool deliveryNote = job.Type() == kDeliveryNote;
  columns.push_back({ColumnEdge(job, 0), ColumnEdge(job, 1), titles[0]});
  columns.push_back({ColumnEdge(job, 1), ColumnEdge(job, 2), titles[1]});
  // The description takes the VAT column's place when no VAT column prints.
  int descriptionRight =
      deliveryNote ? ColumnEdge(job, 6) : ColumnEdge(job, job.vatRows < 2 ? 4 : 3);
  columns.push_back({ColumnEdge(job, 2), descriptionRight, titles[2]});
  // A delivery note shows no VAT or prices, so its description already reaches the table's right
  // edge.
  if (deliveryNote) return columns;
  if (job.vatRows > 1) columns.push_back({ColumnEdge(job, 3), ColumnEdge(job, 4), titles[3]});
  columns.push_back({ColumnEdge(job, 4), ColumnEdge(job, 5), titles[4]});
  columns.push_back({ColumnEdge(job, 5), ColumnEdge(job, 6), titles[5]});
  return columns;
}

// Hours given as a decimal quantity print as hours and minutes (1.50 -> 1:30).
std::string HoursAndMinutes(double hours) {
  // Works on the formatted text: 1.50 gives h = 1 and f = 50, then 50 * 6 / 10 = 30 and "1:30".
  // The division drops fractions of a minute, so 0.33 becomes 0:19, and 99 gives at most 59
  // minutes. The two-digit padding matters: 1.05 must become 1.03, since 1.3 would read as 30
  // minutes.
  long h = 0, f = 0;
  std::sscanf(FormatFixed(hours, 2).c_str(), "%ld.%ld", &h, &f);
  char text[48];
  std::snprintf(text, sizeof text, "%ld.%02ld", h, f * 6 / 10);
  return ReplaceAll(FormatFixed(ParseDecimal(text).value_or(0.0), 2), ".", ":");
}

// A credit note prints its line totals turned; quantity and price are turned so that the line
// still reads quantity x price = total, with a quantity that is never negative (a returned
// item is typed as -1 x 189.90 or as 1 x -189.90).
struct PrintedFactors {
  double quantity, price;
};
PrintedFactors Factors(const PageJob& job, const ItemLine& item) {
  if (!job.creditNote) return {item.MENGE, item.PREIS};
  // Just one factor changes sign, so the product turns along with the line total in AmountText. An
  // ordinary line of 2 x 10.00 on a credit note prints as 2 x -10.00 = -20.00.
  if (item.MENGE < 0) return {-item.MENGE, item.PREIS};
  return {item.MENGE, -item.PREIS};
}

std::string QuantityText(const PageJob& job, const ItemLine& item) {
  // Zero quantity with zero price marks a line of text only, which gets no quantity.
  // PrintInvoiceRow uses the same test to leave out its amounts.
  if (item.MENGE == 0 && item.PREIS == 0) return {};
  const double quantity = Factors(job, item).quantity;
  const std::string& hoursUnit = job.config.STUNDENMINUTENUMWANDLUNGTXT;
  // The setting is upper-cased but the item's unit is not, so the unit has to contain it in
  // capitals. With the setting "Std", an item in "STD" matches, and the setting's own spelling is
  // printed: 1.50 reads "1:30 Std".
  const bool hours =
      !hoursUnit.empty() && item.MEINHEIT.find(ToUpperLatin1(hoursUnit)) != std::string::npos;
  std::string text = hours ? HoursAndMinutes(quantity) : FormatNumber(quantity, -2);
  if (!item.MEINHEIT.empty()) text += " " + (hours ? hoursUnit : item.MEINHEIT);
  return text;
}

void PrintInvoiceRow(const PageJob& job, const ItemLine& item, double top, double bottom) {
  const int size = job.config.STANDARDFONTGROESSE;
  const bool deliveryNote = job.Type() == kDeliveryNote;
  // The same rule as in HeaderColumns; the two must change together.
  const int descriptionRight =
      deliveryNote ? ColumnEdge(job, 6) : ColumnEdge(job, job.vatRows < 2 ? 4 : 3);
  job.CellBox(top, ColumnEdge(job, 0), bottom, ColumnEdge(job, 1), kCentre, size,
              QuantityText(job, item));
  job.CellBox(top, ColumnEdge(job, 1), bottom, ColumnEdge(job, 2), 0, size, item.KURZBEZ);
  job.CellBox(top, ColumnEdge(job, 2), bottom, descriptionRight, 0, size, item.BEZEICH);
  // Stops text lines from printing zero prices and keeps prices off delivery notes.
  if (deliveryNote || (item.MENGE == 0 && item.PREIS == 0)) return;
  if (job.vatRows > 1)
    job.CellBox(top, ColumnEdge(job, 3), bottom, ColumnEdge(job, 4), kCentre, size,
                FormatNumber(item.MWST, -2));
  job.CellBox(top, ColumnEdge(job, 4), bottom, ColumnEdge(job, 5), kRight, size,
              FormatAmountBySetting(Factors(job, item).price,
                                    job.config.EINZELPREISNACHKOMMASTELLEN));
  job.CellBox(top, ColumnEdge(job, 5), bottom, ColumnEdge(job, 6), kRight, size,
              AmountText(job, item.lineTotal));
}

// A dunning letter lists invoices: date, number, text, due date and open amount.
void PrintDunningRow(const PageJob& job, const ItemLine& item, double top, double bottom) {
  const int size = job.config.STANDARDFONTGROESSE;
  // Dunning letters reuse the item fields: MENGE holds the invoice date as a number, MWST the days
  // until payment is due, PREIS the open amount. An MWST of 14 prints a due date two weeks after
  // the invoice date.
  const int date = int(item.MENGE);
  job.CellBox(top, DunningColumnEdge(job, 0), bottom, DunningColumnEdge(job, 1), kCentre, size,
              FormatDateText(date, 0));
  job.CellBox(top, DunningColumnEdge(job, 1), bottom, DunningColumnEdge(job, 2), kCentre, size,
              item.KURZBEZ);
  job.CellBox(top, DunningColumnEdge(job, 2), bottom, DunningColumnEdge(job, 3), kLeft, size,
              item.BEZEICH);
  job.CellBox(top, DunningColumnEdge(job, 3), bottom, DunningColumnEdge(job, 4), kCentre, size,
              FormatDateText(AddDaysToDate(date, int(item.MWST)), 0));
  // A zero amount still prints when the row has an invoice number; without one the cell stays
  // blank.
  if (item.PREIS != 0 || !item.KURZBEZ.empty())
    job.CellBox(top, DunningColumnEdge(job, 4), bottom, DunningColumnEdge(job, 5), kRight, size,
                FormatAmountBySetting(item.PREIS, AmountDecimals));
}

}  // namespace

int ColumnEdge(const PageJob& job, int k) {
  // A k of 6 gives the table's right edge. A width of 0 makes two edges coincide, which folds that
  // column away in the header.
  int x = 0;
  for (int i = 0; i < k && i < 6; ++i) x += job.layout.itemTable.widths[size_t(i)];
  return x;
}

double CreditNoteSign(const PageJob& job, double value) { return job.creditNote ? -value : value; }

std::string AmountText(const PageJob& job, double value) {
  return FormatAmountBySetting(CreditNoteSign(job, value), AmountDecimals);
}

void SetUpItemTable(PageJob& job) {
  const ConfigValues& c = job.config;
  const auto& lines = job.layout.itemRowCounts;
  job.tableTop = job.layout.itemTable.top;
  // Four tenths of a millimetre per point: a 10-point font gives rows of 40, or 4 mm. NUM1 sets
  // one to three such rows per item, and values outside that range are clamped, so 0 counts as 1.
  job.rowHeight = c.STANDARDFONTGROESSE * 4.0;
  job.itemRowHeight = job.rowHeight * std::clamp(job.doc.NUM1, 1, 3);
  if (job.slipFlag) {
    // Which count applies: index 3 for pages 1 and 2 with an A4 slip, 2 for those pages with
    // another slip and for page 1 without a slip, 1 for page 2 with an A4 slip in duplex, 0 for
    // the remaining pages.
    const bool a4 = c.ERLAGSCHEINTYPE == 1;
    const int firstPage = a4 ? lines[3] : lines[2];
    if (job.pageNo == 1)
      job.maxLines = firstPage;
    else if (job.pageNo == 2)
      job.maxLines = a4 && job.run.duplexPrinting ? lines[1] : firstPage;
    else
      job.maxLines = lines[0];
  } else {
    job.maxLines = job.pageNo == 1 ? lines[2] : lines[0];
  }
  // The first row's text stays off the header bar's line; the totals below keep their distance.
  job.row = kFirstRowGap;
  job.pageSum = 0;
}

void PrintTableHeader(PageJob& job) {
  // Runs before the return below, so a page without items still gets its table values and lacks
  // only the header.
  SetUpItemTable(job);
  if (job.end <= job.first) return;
  const ConfigValues& c = job.config;
  // The header sits one row above the table top: top 900 with rows of 40 gives 860 to 900, and a
  // followPageShift of 300 moves it to 560 to 600.
  const double top = std::trunc(job.tableTop - job.rowHeight - job.followPageShift);
  const double bottom = job.tableTop - job.followPageShift;
  const unsigned lineFlags = unsigned(c.BALKENATTRIBUT[0]);
  const unsigned fill = unsigned(c.BALKENATTRIBUT[1]);
  for (const HeaderColumn& col : HeaderColumns(job)) {
    if (col.right <= col.left) continue;  // a column folded into the description
    job.RegionBar(top, col.left, bottom, col.right, fill, lineFlags);
    // With a fixed totals position the column frames run down the full maxLines rows, however few
    // items there are: 20 lines of 40 reach 800 below the header.
    if (c.FIXEENDBETRAGSPOSITION)
      job.RegionBar(bottom, col.left, std::trunc(job.maxLines * job.rowHeight + bottom), col.right,
                    0, lineFlags);
    // Drawn after the bar so that the bar's fill cannot cover the title.
    job.RegionBox(top, col.left, bottom, col.right, kCentre, c.STANDARDFONTGROESSE, col.title);
  }
}

void PrintItemRows(PageJob& job) {
  const auto& lines = job.doc.lines;
  // end is checked against the item list as well, so a range reaching past the last item stops
  // there.
  for (int i = job.first; i < job.end && i < int(lines.size()); ++i) {
    const ItemLine& item = lines[size_t(i)];
    const double top = job.tableTop + job.row - job.followPageShift;
    const double bottom =
        std::trunc(job.tableTop + job.row + job.itemRowHeight - job.followPageShift);
    if (job.DunningLetter())
      PrintDunningRow(job, item, top, bottom);
    else
      PrintInvoiceRow(job, item, top, bottom);
    // Keeping only the whole part makes the next row's top meet this row's bottom: with rows of
    // 40, row goes 5, 45, 85.
    job.row = std::trunc(job.row + job.itemRowHeight);
    // The sum keeps the stored sign; turning it for a credit note is left to printing.
    job.pageSum += item.lineTotal;
  }
}

}  // namespace kalvo
