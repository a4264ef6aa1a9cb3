// The totals under the item rows (subtotal or sum, discount, net, VAT, final amount, dunning
// fee) and the VAT table of the last page.
#include <algorithm>
#include <cmath>

#include "core/AmountFormatting.h"
#include "core/NumberText.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "printing/CPage.h"
#include "printing/PrintTable.h"
#include "printing/render/PageJob.h"

namespace kalvo {
namespace {

constexpr unsigned kBold = 0x1;
constexpr unsigned kLeft = 0x20;
constexpr unsigned kRight = 0x40;

std::string RateText(double rate) { return FormatNumber(RoundToDecimals(rate, 2), -2); }

// Types without a fee give 0, which PrintTotals takes as the sign to print no fee lines.
double DunningFee(const PageJob& job, int type) {
  const auto& stages = job.layout.dunningStages;
  if (type == kDunning1) return stages[1].fee;
  if (type == kDunning2 || type == kDunning3) return stages[2].fee;
  return 0.0;
}

// One line of label and amount below the subtotal: the label from the middle of the table to
// the end of column 5, the amount in column 6.
void LabelAndAmount(PageJob& job, double row, const std::string& label,
                const std::string& amount, unsigned labelFlags, unsigned amountFlags,
                int labelLeft) {
  // row counts from tableTop. The bottom is kept in totalsBottom, so the last line printed tells
  // the closing text where the totals end.
  const double top = job.tableTop + row;
  const double bottom = std::trunc(job.tableTop + row + job.rowHeight);
  const int size = job.config.STANDARDFONTGROESSE;
  job.CellBox(top, labelLeft, bottom, ColumnEdge(job, 5), labelFlags, size, label);
  job.CellBox(top, ColumnEdge(job, 5), bottom, ColumnEdge(job, 6), amountFlags, size, amount);
  job.totalsBottom = bottom;
}

// w2 + w3 - w1
int LabelLeft(const PageJob& job) { return ColumnEdge(job, 3) - 2 * ColumnEdge(job, 1); }

}  // namespace

// Prints the subtotal bar and, on the last page, the lines below it, with job.row moving down line
// by line. It leaves tablesTop for the VAT table and the terms, subtotalBottom for the VAT table
// and totalsBottom for the closing text.
void PrintTotals(PageJob& job) {
  const ConfigValues& c = job.config;
  const PrintLayout& layout = job.layout;
  const DocumentRecord& d = job.doc;
  const int type = job.Type();
  const bool last = job.LastPage();
  const bool dunning = job.DunningLetter();
  const bool deliveryNote = type == kDeliveryNote;
  const bool fixed = c.FIXEENDBETRAGSPOSITION != 0;
  const bool gross = job.run.grossMode;
  const double H = job.rowHeight;
  const double T = job.tableTop;
  const int S = job.followPageShift;
  const int size = c.STANDARDFONTGROESSE;

  // With a fixed position the totals stand below a full body however few items there are: 20 lines
  // of 45 put them at 900.
  if (fixed) job.row = std::trunc(H * job.maxLines);
  // Pages before the last show the bar only when the setting asks for it, and those of a dunning
  // letter not at all.
  bool gate = c.ZWISCHENSUMMENBALKEN.mode != 0 || last;
  if (dunning) gate = gate && last;

  // The subtotal line.
  unsigned bold = 0;
  bool noVat = false;
  const bool firstOfSeveral = job.pageNo == 1 && job.pageCount > 1;
  // The label is settled by a chain in which later assignments win, so the order of the tests
  // below matters.
  std::string label = c.GESAMTPREISTXT;
  if (gross) {
    if (d.taxTotal > 0 && !fixed) {
      label = "[Nettosumme: " + AmountText(job, d.total - d.taxTotal) + "] Bruttosumme:";
    } else {
      label = "Bruttosumme:";
    }
  }
  if (firstOfSeveral) label = c.ZWISCHENSUMMENBALKEN.text;
  // A single VAT row with rate 0 means there is no tax to show. Without discount, skonto or
  // dunning the subtotal is then already the final amount and is printed bold under that label.
  if (job.vatRows < 2 && d.vatRates[0] == 0 && !fixed) {
    noVat = true;
    if (d.RABATT == 0 && d.SKONTO == 0 && !dunning) {
      label = firstOfSeveral ? c.ZWISCHENSUMMENBALKEN.text : c.ENDSUMMEMWSTOHNETXT;
      bold = kBold;
    }
  }
  const double fee = DunningFee(job, type);
  if (dunning) label = fee != 0 ? layout.subtotal.text : c.ENDSUMMETXT;
  if (job.pageNo != 1 && !last) label = c.ZWISCHENSUMMENBALKEN.text;

  if (gate && !deliveryNote) {
    // On follow pages the bar moves up by followPageShift, which SetUpPage sets to 530.
    const double top = T + job.row - S;
    const double bottom = std::trunc(T + job.row + H - S);
    job.RegionBar(top, 0, bottom, ColumnEdge(job, 6), unsigned(c.BALKENATTRIBUT[1]),
                  unsigned(c.BALKENATTRIBUT[0]));
    const unsigned flags = unsigned(layout.subtotal.flags) | bold;
    std::string amount;
    if (!last)
      amount = AmountText(job, job.pageSum);
    else if (dunning)
      amount = FormatAmountBySetting(d.EBETRAG - fee, AmountDecimals);
    else
      amount = AmountText(job, d.linesTotal);
    job.CellBox(top, 0, bottom, ColumnEdge(job, 5), flags, size, label);
    job.CellBox(top, ColumnEdge(job, 5), bottom, ColumnEdge(job, 6), flags, size, amount);
    job.totalsBottom = bottom;
    job.subtotalBottom = bottom;
  }

  // The lines below are placed without the follow-page shift.
  job.row = job.pageNo == 1 ? std::trunc(job.row + H) : job.row - 480;
  // Set before the return below, so pages that print no further totals also leave a position for
  // the tables.
  job.tablesTop = int(std::trunc(job.row + 2 * H));
  if (!last || job.TextDocument()) return;

  if (d.discountTotal != 0 && !deliveryNote && !dunning) {
    // The configured text carries "xxx" where the discount rate belongs.
    std::string discount = ReplaceAll(c.RABATTSUMMETXT, "xxx", RateText(d.RABATT));
    LabelAndAmount(job, job.row, discount, AmountText(job, d.discountTotal), kRight,
                   unsigned(layout.subtotal.flags), LabelLeft(job));
    job.row += H;
    unsigned netBold = bold;
    std::string net = c.NETTOSUMMETXT;
    // Without VAT the net amount is the last line, so it takes the final label and bold type.
    if (noVat) {
      net = c.ENDSUMMEMWSTOHNETXT;
      netBold = kBold;
    }
    // In gross mode at a fixed position the net line is left out. Taking H off here and adding it
    // again below puts the next line directly under the discount.
    if (fixed && gross)
      job.row -= H;
    else
      LabelAndAmount(job, job.row, net, AmountText(job, d.netTotal), kRight | netBold,
                     kRight | netBold, LabelLeft(job));
    job.row += H;
  }

  if (deliveryNote) return;
  if (dunning) {
    // Without a fee the subtotal line already carries the final label, so nothing follows.
    if (fee == 0) return;
    LabelAndAmount(job, job.row, c.MAHNSPESENTEXT, FormatAmountBySetting(fee, AmountDecimals),
                   kRight, kRight, ColumnEdge(job, 3) - ColumnEdge(job, 1));
    job.row += H;
    LabelAndAmount(job, job.row, c.ENDSUMMETXT, FormatAmountBySetting(d.EBETRAG, AmountDecimals),
                   kRight | kBold, kRight | kBold, ColumnEdge(job, 3) - ColumnEdge(job, 1));
    return;
  }
  // The final amount already stands in the subtotal line or, with a discount, in the net line.
  if (noVat) return;

  std::string vat;
  // A single rate is named in the label itself; with several, the rates are listed by
  // PrintVatTable.
  if (job.vatRows == 1)
    vat = gross ? "MwSt. Anteil von " + RateText(d.vatRates[0]) + "%:"
                : "+ " + RateText(d.vatRates[0]) + "% " + c.MWSTTXT;
  else
    vat = gross ? "MwSt:" : c.MWSTTXT;
  // The same step back as for the net line: no VAT line is printed, and the final amount takes its
  // place without a gap.
  if (fixed && gross)
    job.row -= H;
  else
    LabelAndAmount(job, job.row, vat, AmountText(job, d.taxTotal), kRight, kRight, LabelLeft(job));
  job.row += H;

  const ColorRef colour = ColorRef(c.FARBEENDBETRAG);
  const double top = T + job.row;
  const double bottom = std::trunc(T + job.row + H);
  // The colour is put back after each of the two boxes, so that only the final amount's line is
  // coloured.
  ColorRef previous = job.page.SetTextColor(colour);
  job.CellBox(top, LabelLeft(job), bottom, ColumnEdge(job, 5), kRight | kBold, size, c.ENDSUMMETXT);
  job.page.SetTextColor(previous);
  previous = job.page.SetTextColor(colour);
  job.CellBox(top, ColumnEdge(job, 5), bottom, ColumnEdge(job, 6), kRight | kBold, size,
              AmountText(job, d.total));
  job.page.SetTextColor(previous);
  job.totalsBottom = bottom;

  if (fixed && c.FIXERENDBETRAGNOCHEINMAL && type == kInvoice) {
    // Eight rows below the end of a full body: with tableTop 900, rows of 45, 20 lines and no
    // shift this is 900 + 360 + 900 = 2160.
    const double again = std::trunc(T + 8 * H - S + H * job.maxLines);
    const double againBottom = std::trunc(T + 8 * H - S + H * job.maxLines + H);
    job.CellBox(again, LabelLeft(job), againBottom, ColumnEdge(job, 5), kRight, size,
                c.WAEHRUNGIST == 1 ? "CHF:" : "EUR:");
    job.CellBox(again, ColumnEdge(job, 5), againBottom, ColumnEdge(job, 6), kRight, size,
                AmountText(job, d.total));
  }
}

void PrintVatTable(PageJob& job) {
  const ConfigValues& c = job.config;
  const DocumentRecord& d = job.doc;
  const int type = job.Type();
  if (!job.LastPage() || job.TextDocument()) return;
  const bool gross = job.run.grossMode;
  // Printed for several rates, or in gross mode at a fixed position, where PrintTotals leaves out
  // the VAT line.
  if (!(job.vatRows > 1 || (c.FIXEENDBETRAGSPOSITION && gross))) return;
  if (type == kLetter || type == kDeliveryNote || job.DunningLetter() || IsOfferType(type)) return;
  // vatRows can be larger than the document's own count; the smaller number keeps the loop within
  // the filled rates, and 0 prints no table.
  const int rows = std::min(job.vatRows, d.vatCount);
  if (rows < 1) return;

  const auto& w = job.layout.itemTable.widths;
  const double w1 = w[0] / 254.0, w6 = w[5] / 254.0;
  PrintTableLayout table;
  table.Init();
  table.fontSize = c.STANDARDFONTGROESSE - 1;
  table.lineWidth = 1;
  table.inches = 1;
  table.drawFrame = 1;
  table.drawRowLines = 1;
  table.drawColumnLines = 0;
  table.equalWidths = 0;
  table.headerFill = 2;
  table.headerLines = 0;
  table.columns = 5;
  // These add up to three times w1 and twice w6, the width that table.right is set from.
  const double widths[] = {w1, w6, w6, w1, w1};
  for (int i = 0; i < 5; ++i) table.column[size_t(i)].Set(widths[i], " ", 0);
  table.rows = rows;
  // Its top line lies on the subtotal bar's lower edge at the highest, not a hair inside the
  // first row, where it would run through that row's texts.
  const double top = std::max(double(job.tableTop + job.tablesTop - 83), job.subtotalBottom);
  table.top = (job.frame.Y + top) / 254.0;
  table.left = job.frame.X / 254.0;
  table.right = job.frame.X / 254.0 + 3 * w1 + 2 * w6;
  table.cellSideInset = kCellSidePadding / 254.0;
  job.page.CreateTable(table);
  if (!table.table) return;  // refused: the terms go where the totals left them
  // PrintPaymentTerms takes the 53 off again and so starts exactly at this table's lower edge.
  job.tablesTop = InchToTenthMm(table.bottom) - job.tableTop - job.frame.Y + 53;

  const int size = c.STANDARDFONTGROESSE - 1;
  const bool germany = c.EIGENERLAENDERCODE == 49;
  const char* base = gross ? (germany ? "steuerl. Entgelt:" : "Steuerbasis:")
                           : (germany ? "Nettobetrag:" : "Basisbetrag:");
  for (int i = 0; i < rows; ++i) {
    // In gross mode vatNet still contains the tax: 120 with a tax of 20 gives a base of 100.
    const double net = gross ? d.vatNet[size_t(i)] - d.vatTax[size_t(i)] : d.vatNet[size_t(i)];
    job.page.PrintTableCell(table, i, 0, size, kLeft, "%s %%",
                            RateText(d.vatRates[size_t(i)]).c_str());
    job.page.PrintTableCell(table, i, 1, size, kRight, "%s", base);
    job.page.PrintTableCell(table, i, 2, size, kRight, "%s",
                            AmountText(job, RoundToDecimals(net, AmountDecimals)).c_str());
    job.page.PrintTableCell(table, i, 3, size, kRight, "%s", "MwSt:");
    job.page.PrintTableCell(
        table, i, 4, size, kRight, "%s",
        AmountText(job, RoundToDecimals(d.vatTax[size_t(i)], AmountDecimals)).c_str());
  }
  table.Release();
}

}  // namespace kalvo
