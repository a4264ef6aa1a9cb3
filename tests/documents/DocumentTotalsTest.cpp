/*
 * Checks the sums of a document on each route that produces them: RecalcTotals on a stored record,
 * CalculateEditorTotals on grid texts, and ComputeTotals against its single steps. Hand-worked
 * figures and edge cases come first; 400 generated documents then compare editor and record to the
 * cent. Gross mode for records and the number of price decimals are global settings, so they are
 * set before the lines are built or totalled. The whole fixture runs under a locale with a decimal
 * comma.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <random>
#include <vector>

#include "documents/DocumentRecord.h"
#include "documents/DocumentTotals.h"
#include "documents/EditorTotals.h"
#include "documents/VatRateLimit.h"
#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// The tables below fill this by position: price, quantity, rate. The dunning tests put payment
// days in the rate.
struct Line {
  double price, quantity, rate;
};

// Fills the lines and their totals but no sums, so the caller still has to run RecalcTotals. The
// line totals depend on the configured price decimals at this moment; changing the setting
// afterwards does not update them.
DocumentRecord MakeDocument(int type, const std::vector<Line>& lines, double discount = 0,
                            double skonto = 0) {
  DocumentRecord d;
  d.DOCTYPE = type;
  d.RABATT = discount;
  d.SKONTO = skonto;
  d.ResizeItemLines(int(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    d.lines[i].PREIS = lines[i].price;
    d.lines[i].MENGE = lines[i].quantity;
    d.lines[i].MWST = lines[i].rate;
    d.lines[i].lineTotal = ItemLineTotal(lines[i].price, lines[i].quantity);
  }
  return d;
}

// Amounts are compared as text with two decimals, so binary residue far below a cent does not fail
// a test. The text has a point even under the comma locale set below.
std::string Cents(double x) { return FormatFixed(x, 2); }

class DocumentTotalsTest : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // Amounts must not depend on the user's locale: a decimal comma must never creep in.
    oldLocale_ = std::setlocale(LC_ALL, nullptr);
    // setlocale returns null if de_AT.UTF-8 is not installed; the test then fails here instead of
    // passing without a comma locale.
    ASSERT_NE(std::setlocale(LC_ALL, "de_AT.UTF-8"), nullptr);
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
  }
  void TearDown() override {
    // The locale belongs to the whole process; left in place, it would reach the tests that run
    // afterwards.
    std::setlocale(LC_ALL, oldLocale_.c_str());
    KalvoTest::TearDown();
  }
  // Held as a copy, because a later setlocale call may overwrite the text the earlier one
  // returned.
  std::string oldLocale_;
};

}  // namespace

// Figures worked out by hand; every amount has two decimals.
TEST_F(DocumentTotalsTest, StoredDocumentTotalsByHand) {
  // The vectors hold one entry per rate. In the last case 59.90 x 3 = 179.70 less 3 % (5.39)
  // leaves 174.31, and 25.00 less 0.75 leaves 24.25. In gross mode these "nets" still contain the
  // tax: 174.31 x 20 / 120 = 29.05 and 24.25 x 10 / 110 = 2.20. The total is therefore 198.56 with
  // no tax added, and the stored skonto is 2 x 198.56 = 397.12.
  struct Case {
    const char* what;
    int gross;
    std::vector<Line> lines;
    double discount, skonto;
    std::vector<double> rates, taxes, nets, discounts;
    double lines_, net, tax, total, skontoAmount;
  } cases[] = {
      {"9.999 x 3 is 10.00 x 3", 0, {{9.999, 3, 20}}, 0, 0,
       {20}, {6.00}, {30.00}, {0}, 30.00, 30.00, 6.00, 36.00, 0},
      {"gross 120 at 20 %", 1, {{120, 1, 20}}, 0, 0,
       {20}, {20.00}, {120.00}, {0}, 120.00, 120.00, 20.00, 120.00, 0},
      {"net 120 at 20 %", 0, {{120, 1, 20}}, 0, 0,
       {20}, {24.00}, {120.00}, {0}, 120.00, 120.00, 24.00, 144.00, 0},
      {"10 % of 33.33", 0, {{33.33, 1, 20}}, 10, 0,
       {20}, {6.00}, {30.00}, {3.33}, 33.33, 30.00, 6.00, 36.00, 0},
      {"rates kept in order of first appearance", 0,
       {{100, 1, 20}, {50, 1, 10}, {10, 1, 0}, {20, 1, 20}}, 0, 0,
       {20, 10, 0}, {24.00, 5.00, 0}, {120.00, 50.00, 10.00}, {0, 0, 0},
       180.00, 180.00, 29.00, 209.00, 0},
      // Per line the tax would be 0.01 three times; per rate it is 0.021 -> 0.02.
      {"tax rounded per rate, not per line", 0, {{0.07, 1, 10}, {0.07, 1, 10}, {0.07, 1, 10}},
       0, 0, {10}, {0.02}, {0.21}, {0}, 0.21, 0.21, 0.02, 0.23, 0},
      {"a tax of exactly half a cent goes up", 0, {{0.50, 1, 25}}, 0, 0,
       {25}, {0.13}, {0.50}, {0}, 0.50, 0.50, 0.13, 0.63, 0},
      {"a discount of exactly half a cent goes up", 0, {{1.25, 1, 0}}, 10, 0,
       {0}, {0}, {1.12}, {0.13}, 1.25, 1.12, 0, 1.12, 0},
      {"credit note: halves go away from zero, no skonto", 0, {{-0.50, 1, 25}}, 0, 3,
       {25}, {-0.13}, {-0.50}, {0}, -0.50, -0.50, -0.13, -0.63, 0},
      // Stored skonto is SKONTO x Total, undivided: a flag for the renderer as much as a figure.
      {"skonto figure of a stored document", 0, {{100, 2, 20}}, 0, 2,
       {20}, {40.00}, {200.00}, {0}, 200.00, 200.00, 40.00, 240.00, 480.00},
      {"discount and skonto, two rates, gross", 1, {{59.90, 3, 20}, {12.50, 2, 10}}, 3, 2,
       {20, 10}, {29.05, 2.20}, {174.31, 24.25}, {5.39, 0.75},
       204.70, 198.56, 31.25, 198.56, 397.12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // RecalcTotals reads the mode from this global value, so each case sets it and none inherits
    // the previous one.
    DocValues().grossMode = c.gross;
    DocumentRecord d = MakeDocument(0, c.lines, c.discount, c.skonto);
    d.RecalcTotals();
    // Stops the test on a mismatch, as the loop below pairs the record's slots with the expected
    // rates by index.
    ASSERT_EQ(d.vatCount, int(c.rates.size()));
    for (size_t i = 0; i < c.rates.size(); ++i) {
      EXPECT_EQ(d.vatRates[i], c.rates[i]);
      EXPECT_EQ(Cents(d.vatTax[i]), Cents(c.taxes[i]));
      EXPECT_EQ(Cents(d.vatNet[i]), Cents(c.nets[i]));
      EXPECT_EQ(Cents(d.vatDiscount[i]), Cents(c.discounts[i]));
    }
    EXPECT_EQ(Cents(d.linesTotal), Cents(c.lines_));
    EXPECT_EQ(Cents(d.netTotal), Cents(c.net));
    EXPECT_EQ(Cents(d.taxTotal), Cents(c.tax));
    EXPECT_EQ(Cents(d.total), Cents(c.total));
    EXPECT_EQ(Cents(d.skontoAmount), Cents(c.skontoAmount));
    // The discount total must be the sum of the amounts already rounded per rate. In the last case
    // that is 5.39 + 0.75 = 6.14, which is also 204.70 - 198.56.
    double discountSum = 0;
    for (double x : c.discounts) discountSum += x;
    EXPECT_EQ(Cents(d.discountTotal), Cents(discountSum));
  }
}

TEST_F(DocumentTotalsTest, LinesThatCancelOutMakeNoCreditNote) {
  // 0.30 - 0.10 - 0.20 is -2.8e-17 in doubles: a total below zero would print a credit note.
  DocumentRecord d = MakeDocument(0, {{0.30, 1, 0}, {-0.10, 1, 0}, {-0.20, 1, 0}}, 0, 3);
  d.RecalcTotals();
  EXPECT_EQ(d.total, 0.0);
  // -0.0 compares equal to 0.0, so the check above would let a negative zero through; only the
  // sign bit shows it.
  EXPECT_FALSE(std::signbit(d.total));
  EXPECT_FALSE(d.total < 0);

  // The same three amounts again as grid texts, because the editor must not end below zero either.
  std::vector<ItemLine> rows(3);
  rows[0].quantityText = rows[1].quantityText = rows[2].quantityText = "1";
  rows[0].priceText = "0.30";
  rows[1].priceText = "-0.10";
  rows[2].priceText = "-0.20";
  EditorConditions c;
  c.skontoPercent = "3";
  EditorTotals t = CalculateEditorTotals(rows, c);
  EXPECT_FALSE(t.total < 0);
  EXPECT_EQ(t.finalText, "0.00");
}

TEST_F(DocumentTotalsTest, DunningLetterRecordDropsDiscountAndSums) {
  // A dunning letter's lines are invoices: date in MENGE, open amount in PREIS, days in MWST.
  DocumentRecord d = MakeDocument(1, {{100, 1, 14}, {50, 1, 30}}, 5, 0);
  d.RecalcTotals();
  // RecalcTotals resets the record's own RABATT, so the 5 passed in is gone afterwards and not
  // merely ignored.
  EXPECT_EQ(d.RABATT, 0.0);
  EXPECT_EQ(d.linesTotal, 0.0);
  EXPECT_EQ(d.netTotal, 0.0);
  EXPECT_EQ(d.discountTotal, 0.0);
}

TEST_F(DocumentTotalsTest, ManualDunningStageIsNoSkonto) {
  // SKONTO carries the dunning stage here. Taken as a percentage, -1 x 96.00 would give a skonto
  // figure of -96.00; the total itself is worked out as for an invoice, 80 + 16.
  DocumentRecord d = MakeDocument(15, {{80, 1, 20}}, 0, -1);  // stage "MAHNUNG"
  d.RecalcTotals();
  EXPECT_EQ(Cents(d.total), "96.00");
  EXPECT_EQ(d.skontoAmount, 0.0);
}

TEST_F(DocumentTotalsTest, SixthVatRateIsRefusedNotDropped) {
  std::vector<Line> five = {{10, 1, 20}, {10, 1, 10}, {10, 1, 13}, {10, 1, 0}, {10, 1, 5}};
  DocumentRecord d = MakeDocument(0, five);
  EXPECT_TRUE(CheckDocumentVatRates(d).Ok());

  std::vector<Line> six = five;
  six.push_back({1000, 1, 7});
  d = MakeDocument(0, six);
  d.RecalcTotals();
  // The count stops at 5 although the lines hold six rates, so vatCount alone does not tell a full
  // table from an overfull one. That is why CheckDocumentVatRates has to be asked.
  EXPECT_EQ(d.vatCount, 5);
  const Outcome document = CheckDocumentVatRates(d);
  EXPECT_EQ(document.Kind(), FailureKind::Refused) << "save and output refuse it";
  EXPECT_NE(document.Message().find("mehr als 5 verschiedene MWSt-S"), std::string::npos);

  // The editor refuses the line itself.
  std::vector<double> inUse = {20, 10, 13, 0, 5, 20};
  // inUse names 20 twice and so holds five different rates. 10 is among them and fits; 7 would be
  // the sixth.
  EXPECT_TRUE(AcceptLineVatRate(0, inUse, 10).Ok());
  const Outcome line = AcceptLineVatRate(0, inUse, 7);
  EXPECT_EQ(line.Kind(), FailureKind::Refused);
  EXPECT_NE(line.Message().find("7 % MWSt"), std::string::npos);

  // A dunning letter's rate column holds payment days: any number of them is fine.
  EXPECT_TRUE(AcceptLineVatRate(1, inUse, 7).Ok());
  DocumentRecord dunning = MakeDocument(2, six);
  EXPECT_TRUE(CheckDocumentVatRates(dunning).Ok());
  // The caller shows what it is handed; the check itself shows nothing.
  EXPECT_TRUE(Prompter().Transcript().empty());
}

// ComputeTotals places each line as AddVatRate followed by AddToVatRate would: a rate equal to
// nothing (NaN) takes a slot but no line, -0 and 0 are one rate, a sixth rate has no place.
TEST_F(DocumentTotalsTest, ComputeTotalsPlacesLinesAsTheSingleSteps) {
  const double nan = std::nan("");
  // In the first list 7 finds no slot, while the final 20 still joins the first one. In the
  // second, each NaN takes a slot of its own, giving four slots and two unplaced lines. In the
  // third, five NaNs fill the table, so even the 20 is left out. The fourth needs only two slots,
  // for zero and 20.
  const std::vector<std::vector<double>> rateLists = {
      {20, 10, 20, 13, 0, 5, 7, 20},
      {nan, 20, nan, 10},
      {nan, nan, nan, nan, nan, 20},
      {0.0, -0.0, 20, -0.0},
      {-5, 5, 1e300, -1e300, 5.5, 6, 5},
  };
  for (bool gross : {false, true}) {
    for (const auto& rates : rateLists) {
      std::vector<TotalsLine> lines;
      // Each line gets a different amount, so a line booked under the wrong rate changes the sums.
      for (size_t i = 0; i < rates.size(); ++i) lines.push_back({rates[i], 12.34 * double(i + 1)});
      DocumentTotals bySteps;
      int unplacedBySteps = 0;
      for (const TotalsLine& l : lines) {
        bySteps.AddVatRate(l.rate);
        // A false result means that no slot matched the rate. ComputeTotals returns the number of
        // such lines, hence the count here.
        if (!bySteps.AddToVatRate(l.rate, l.amount, 3, gross)) ++unplacedBySteps;
      }
      // Closes the table once all lines are in; ComputeTotals needs no such extra call.
      bySteps.FinishVatTable(gross);
      DocumentTotals t;
      EXPECT_EQ(ComputeTotals(lines, 3, gross, t), unplacedBySteps);
      ASSERT_EQ(t.vatCount, bySteps.vatCount);
      for (int i = 0; i < t.vatCount; ++i) {
        // NaN is not equal to itself, so such slots can only be compared through isnan.
        EXPECT_EQ(std::isnan(t.vatRates[i]), std::isnan(bySteps.vatRates[i]));
        if (!std::isnan(t.vatRates[i])) EXPECT_EQ(t.vatRates[i], bySteps.vatRates[i]);
        EXPECT_EQ(t.vatTax[i], bySteps.vatTax[i]);
        EXPECT_EQ(t.vatNet[i], bySteps.vatNet[i]);
        EXPECT_EQ(t.vatDiscount[i], bySteps.vatDiscount[i]);
      }
      // Compared exactly and not in cents: both routes must give the same doubles.
      EXPECT_EQ(t.total, bySteps.total);
      EXPECT_EQ(t.discountTotal, bySteps.discountTotal);
      EXPECT_EQ(t.linesTotal, bySteps.linesTotal);
    }
  }
}

// The editor (grid texts) and a stored document (loaded lines) must agree to the cent, and the
// VAT table must add up to the final amount.
TEST_F(DocumentTotalsTest, EditorAndStoredDocumentAgree) {
  // The fixed seed repeats the same documents on every run with the same standard library, so a
  // failing "document N" can be reproduced.
  std::mt19937 rng(20260314);
  auto pick = [&](auto const& v) { return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(rng)]; };
  const std::vector<double> rates = {20, 10, 13, 0, 5.5};
  const std::vector<double> discounts = {0, 2.5, 3, 10, 12.75, 33.3333};
  const std::vector<double> skontos = {0, 2, 3, 1.5};
  const std::vector<int> priceDecimals = {2, 3, 4};
  for (int doc = 0; doc < 400; ++doc) {
    // Set before any line exists, because the line totals in MakeDocument are rounded with it.
    Config().EINZELPREISNACHKOMMASTELLEN = pick(priceDecimals);
    bool gross = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    double discount = pick(discounts), skonto = pick(skontos);
    int lineCount = std::uniform_int_distribution<int>(1, 40)(rng);
    std::vector<ItemLine> rows;
    std::vector<Line> lines;
    for (int i = 0; i < lineCount; ++i) {
      // Prices with up to four decimals, now and then a credit line; quantities whole or not.
      long long tenThousandths = std::uniform_int_distribution<long long>(0, 99999999)(rng);
      // About one line in ten becomes a credit, scaled down to at most 99.9999 against 9999.9999
      // for the others.
      if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) tenThousandths = -tenThousandths / 100;
      std::string priceText = FormatNumber(double(tenThousandths) / 10000.0, -4);
      int qMode = std::uniform_int_distribution<int>(0, 2)(rng);
      double quantity = qMode == 0 ? double(std::uniform_int_distribution<int>(1, 50)(rng))
                                   : double(std::uniform_int_distribution<int>(1, 100000)(rng)) / 100;
      double rate = pick(rates);
      ItemLine row;
      row.quantityText = FormatNumber(quantity, -4);
      row.vatText = FormatNumber(rate, -2);
      row.priceText = priceText;
      rows.push_back(row);
      // The price is read back from its text, so the stored line starts from the number the editor
      // will see.
      lines.push_back({LeadingDecimal(priceText), quantity, rate});
    }
    SCOPED_TRACE("document " + std::to_string(doc));

    EditorConditions conditions;
    conditions.discountPercent = FormatNumber(discount, -4);
    conditions.skontoPercent = FormatNumber(skonto, -2);
    conditions.grossMode = gross;
    // Also writes each line total into rows, where the loop below picks it up as totalText.
    EditorTotals editor = CalculateEditorTotals(rows, conditions);

    DocValues().grossMode = gross ? 1 : 0;
    DocumentRecord stored = MakeDocument(0, lines, discount, skonto);
    stored.RecalcTotals();

    ASSERT_EQ(editor.vat.vatCount, stored.vatCount);
    for (int i = 0; i < stored.vatCount; ++i) {
      EXPECT_EQ(editor.vat.vatRates[i], stored.vatRates[i]);
      EXPECT_EQ(Cents(editor.vat.vatTax[i]), Cents(stored.vatTax[i]));
    }
    for (size_t i = 0; i < rows.size(); ++i)
      ASSERT_EQ(rows[i].totalText, Cents(stored.lines[i].lineTotal));
    EXPECT_EQ(editor.sumText, Cents(stored.linesTotal));
    EXPECT_EQ(editor.discountText, Cents(stored.discountTotal));
    EXPECT_EQ(editor.subtotalText, Cents(stored.netTotal));
    EXPECT_EQ(editor.taxText, Cents(stored.taxTotal));
    EXPECT_EQ(Cents(editor.total), Cents(stored.total));
    // The editor takes skonto as a percentage, the stored record multiplies without dividing: 2 %
    // of 200.00 is 4.00 here and 400.00 in skontoAmount. Neither grants skonto on a negative
    // total.
    double editorSkonto = stored.total >= 0 ? RoundToDecimals(stored.total * skonto / 100, 2) : 0;
    EXPECT_EQ(editor.skontoText, Cents(editorSkonto));
    EXPECT_EQ(editor.finalText, Cents(stored.total - editorSkonto));
    EXPECT_EQ(Cents(stored.skontoAmount),
              Cents(stored.total >= 0 ? RoundToDecimals(skonto * stored.total, 2) : 0));

    // The VAT table adds up: nets (gross figures in gross mode) plus taxes give the total.
    long long centsSum = 0;
    // Added up in whole cents, so no binary residue builds up. In gross mode the nets already
    // contain the tax, and adding vatTax would count it twice.
    for (int i = 0; i < stored.vatCount; ++i) {
      centsSum += std::llround(RoundToDecimals(stored.vatNet[i], 2) * 100);
      if (!gross) centsSum += std::llround(stored.vatTax[i] * 100);
    }
    EXPECT_EQ(centsSum, std::llround(RoundToDecimals(stored.total, 2) * 100));
  }
}
