// The last phases of a document page: the payment terms with the skonto line, the closing text
// by document type, and the payment slip on page 1.
#include <cmath>
#include <vector>

#include "core/AmountFormatting.h"
#include "core/NumberText.h"
#include "core/PrintGeometry.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "printing/CPage.h"
#include "printing/PrintTable.h"
#include "printing/render/PageJob.h"
#include "printing/render/PaymentSlip.h"

namespace kalvo {
namespace {

constexpr unsigned kLeft = 0x20;

// Follows "innerhalb": 1 gives "1 Tag", 14 gives "14 Tagen" and 0 gives "0 Tagen".
std::string Days(int days) { return LongToText(days) + (days == 1 ? " Tag" : " Tagen"); }

// The payment condition after "Zahlung:", as the terms text of the profile says it.
std::string TermsText(const DocumentRecord& d, const ConfigValues& c) {
  std::string text = c.ZAHLUNGTXT;
  // Replaces the word part as well, so "Rechnungsdatum" becomes "Honorarnotendatum".
  if (c.HONORARNOTE) text = ReplaceAll(text, "Rechnungs", "Honorarnoten");
  if (d.total < 0) return {};
  // With a skonto the profile's text stands alone, because the days and NETTOTEXT go into the
  // table's last row.
  if (d.SKONTO == 0) {
    if (d.ZAHLUNGZ == 0) {
      // Counts on a text ending in "innerhalb": "Zahlbar innerhalb" gets " 0" added, "innerhalb 0"
      // is cut out again, and "Zahlbar" followed by "sofort" remains.
      text = ReplaceAll(text + " 0", "innerhalb 0", "") + " sofort ";
    } else {
      text += " " + Days(d.ZAHLUNGZ);
    }
    text += c.NETTOTEXT;
  }
  return text;
}

// The second and third dunning share stage 2. A manual dunning names its stage itself; one outside
// 0 to 2 falls through to the common ending, which is empty for a credit note.
std::string ClosingText(const PageJob& job) {
  const ConfigValues& c = job.config;
  const auto& stages = job.layout.dunningStages;
  switch (job.Type()) {
    case kDunning1: return stages[1].text;
    case kDunning2:
    case kDunning3: return stages[2].text;
    case kManualDunning: {
      int stage = job.run.manualDunningStage;
      if (stage >= 0 && stage <= 2) return stages[size_t(stage)].text;
      break;
    }
    case kOffer: return c.ANGEBOTENDETEXT;
    case kDeliveryNote: return c.LIEFERSCHEINENDETEXT;
    case kCostEstimate: return c.KVENDETEXT;
    default: break;
  }
  return job.creditNote ? std::string() : c.DANKEFUERAUFTRAG;
}

}  // namespace

// Needs the tablesTop that PrintTotals or PrintVatTable left behind and moves it below its own
// table, where PrintClosingTextAndSlip goes on. Pages before the last print no terms.
void PrintPaymentTerms(PageJob& job) {
  static const int kWithout[] = {kDunning1, kDunning2, kSms,     kEmail,        kDeliveryNote,
                                 kLetter,   kDunning3, kReceipt, kManualDunning};
  const int type = job.Type();
  if (!job.LastPage()) return;
  for (int t : kWithout)
    if (t == type) return;
  const ConfigValues& c = job.config;
  const DocumentRecord& d = job.doc;
  const double w1 = job.layout.itemTable.widths[0] / 254.0;
  const int size = c.STANDARDFONTGROESSE - 1;
  const int cellSize = size - 1;

  PrintTableLayout table;
  table.Init();
  // The third row is for the skonto line between the terms and the net condition.
  table.rows = d.skontoAmount > 0 ? 3 : 2;
  table.columns = 2;
  table.column[0].Set(w1, "", 0);
  table.column[1].Set(5 * w1, "", 0);
  table.equalWidths = 0;
  table.fontSize = size;
  table.drawFrame = 0;
  table.drawRowLines = 0;
  table.drawColumnLines = 0;
  table.rowLineInterval = 1;
  table.inches = 1;
  table.noHeader = 1;
  // The 53 taken off here is what PrintVatTable adds. A VAT table ending at 1800, with frame Y 100
  // and tableTop 900, leaves tablesTop 853, and 100 + 900 + 853 - 53 is 1800 again.
  table.top = (job.frame.Y + job.tableTop + job.tablesTop - 53) / 254.0;
  table.left = job.frame.X / 254.0;
  table.right = job.frame.X / 254.0 + 6 * w1;
  job.page.SetTextColor(kBlack);
  job.page.CreateTable(table);
  // A bottom of 0 gives no position to go on from. The user is told, and 5.91 inches, about 150
  // mm, stands in for it.
  if (table.bottom == 0) {
    job.Notice("Ungültige Druckertreiberinformation von Drucker " +
               std::to_string(job.slipFlag + 1) +
               "!\nDer Ausdruck ist warscheinlich nicht korrekt!\n\nBitte aktualisieren Sie "
               "Ihren Druckertreiber!");
    table.bottom = 5.91;
  }
  job.tablesTop = InchToTenthMm(table.bottom) - job.tableTop;

  // Empty texts are skipped. The text goes through "%s" because it can hold a percent sign itself,
  // as the skonto line does.
  auto cell = [&](int row, int column, unsigned flags, const std::string& text) {
    if (!text.empty()) job.page.PrintTableCell(table, row, column, cellSize, flags, "%s", text.c_str());
  };
  // A setting of a single character counts as not filled in.
  const bool conditions = c.ZAHLUNGTXT.size() > 1 || c.NETTOTEXT.size() > 1;
  const bool offer = IsOfferType(type);
  if ((conditions || d.BEZAHLTU == 2 || d.SKONTO > 0) && d.BEZAHLTU != 9 && !offer &&
      !job.creditNote)
    cell(0, 0, 0x21, "Zahlung:");
  // BEZAHLTU 2, 8 and 10 have their own sentence, 9 prints neither label nor text, and other
  // values print the terms.
  if (!offer) {
    if (d.BEZAHLTU == 2)
      cell(0, 1, kLeft, "Betrag in Bar dankend erhalten");
    else if (d.BEZAHLTU == 8)
      cell(0, 1, kLeft, "Bitte nicht einzahlen! Betrag wird abgebucht.");
    else if (d.BEZAHLTU == 10)
      cell(0, 1, kLeft, c.FAELLIGPERVORKASSETXT);
    else if (d.BEZAHLTU != 9 && (conditions || d.SKONTO > 0))
      cell(0, 1, kLeft, TermsText(d, job.config));
  }
  if (table.rows == 3) {
    if (d.BEZAHLTU != 2) cell(1, 0, kLeft, LongToText(c.SKONTOTAGE) + " Tagen");
    // A total of 1000 with 2 % gives 20 and 980. The rest is taken from the unrounded discount and
    // rounded by itself.
    const double skonto = RoundToDecimals(d.SKONTO * d.total / 100, AmountDecimals);
    const double rest = RoundToDecimals(d.total - d.SKONTO * d.total / 100, AmountDecimals);
    cell(1, 1, kLeft,
         FormatNumber(RoundToDecimals(d.SKONTO, 2), -2) + " % Skonto = " +
             FormatAmountBySetting(skonto, AmountDecimals) +
             " -> Skontoendbetrag: " + FormatAmountBySetting(rest, AmountDecimals));
  }
  if (d.BEZAHLTU != 2 && d.SKONTO > 0) {
    // Row 2 below a skonto line, otherwise row 1 straight under the terms.
    const int lastRow = table.rows - 1;
    if (d.total >= 0) cell(lastRow, 0, kLeft, d.ZAHLUNGZ == 0 ? "sofort" : Days(d.ZAHLUNGZ));
    cell(lastRow, 1, kLeft,
         d.total < 0 ? "Gutschrift Betrag: " + FormatAmountBySetting(-d.total, AmountDecimals)
                     : c.NETTOTEXT);
  }
  table.Release();
}

// A job with a slip gets the slip on page 1 and no closing text on any page.
void PrintClosingTextAndSlip(PageJob& job) {
  if (job.slipFlag) {
    if (job.pageNo == 1) PrintPaymentSlip(job);
    return;
  }
  if (job.TextDocument() || !job.LastPage()) return;
  const std::string text = ClosingText(job);
  const int lines = int(SplitText(text, "\n").size());
  double top = job.tableTop + job.tablesTop - 40;
  // With tableTop 900, tablesTop 700, a row height of 45 and two lines, the text runs from 1560 to
  // 1650.
  double bottom = std::trunc(job.tableTop + job.tablesTop + lines * job.rowHeight) - 40;
  // The text spans the whole table: where the totals reach further down than the tables beside
  // them (a dunning fee, a discount), it starts half a row below their last line instead of
  // across it.
  const double belowTotals = job.totalsBottom + job.rowHeight / 2;
  if (job.totalsBottom > 0 && belowTotals > top) {
    // The bottom moves first, since the distance is taken from the old top; this keeps the height
    // of the box.
    bottom += belowTotals - top;
    top = belowTotals;
  }
  job.RegionBox(top, 0, bottom, ColumnEdge(job, 6), 0x80, job.config.STANDARDFONTGROESSE, text);
}

}  // namespace kalvo
