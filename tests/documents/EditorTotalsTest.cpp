/*
 * Checks the figures the editor derives from the texts in its grid. CalculateEditorTotals both
 * reads and rewrites its arguments: hours are converted, scale prices replace the price, line
 * totals are filled in and decimal commas in the conditions become points. It returns the sums as
 * ready texts. The hour conversion and the page estimate are also called directly. The hour unit
 * and the slip form come from the global configuration, so tests set them first.
 */
#include <gtest/gtest.h>

#include "documents/EditorTotals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// The rate comes before the price. Dunning rows use the same three places for date, days and
// amount.
ItemLine Row(const char* quantity, const char* rate, const char* price,
             const char* scale = "") {
  ItemLine row;
  row.quantityText = quantity;
  row.vatText = rate;
  row.priceText = price;
  row.STAFFEL = scale;
  return row;
}

class EditorTotalsTest : public test::KalvoTest {
 protected:
  void SetUp() override {
    test::KalvoTest::SetUp();
    Layout().InitDefaults();  // a loaded profile's page capacities
  }
};

}  // namespace

// The digits after the point are minutes and become hundredths of an hour: 1.30 is 1 hour 30
// minutes, hence 1.50. Ten minutes give 16.67 hundredths, of which 16 are kept. The unit in
// capitals marks a converted cell; without that, "0.75 STD" would be read as 75 minutes and turn
// into 1.25.
TEST_F(EditorTotalsTest, HoursAndMinutesConversion) {
  struct Case {
    const char* unit;
    const char* cell;
    const char* converted;
    double quantity;
  } cases[] = {
      {"Std", "0.45 Std", "0.75 STD", 0.75},
      {"Std", "1.30 Std", "1.50 STD", 1.5},
      {"Std", "0.75 STD", "0.75 STD", 0.75},  // already converted: left alone
      {"Std", "2 Stück", "2 Stück", 2},       // no unit text, no conversion
      {"Std", "0.10 Std", "0.16 STD", 0.16},  // minutes x 10 / 6, whole hundredths
      {"Std", "-0.30 Std", "-0.50 STD", -0.5}, // a credit of half an hour stays negative
      {"Std", "1.75 Std", "2.25 STD", 2.25},  // 75 minutes carry into the hours
      {"h:m", "1.30 h:m", "1.50 H:M", 1.5},   // the start value of the key
      {"", "1.30", "1.30", 1.3},              // an empty unit text converts nothing
  };
  for (const auto& c : cases) {
    Config().STUNDENMINUTENUMWANDLUNGTXT = c.unit;
    std::string cell = c.cell;
    EXPECT_DOUBLE_EQ(ConvertHoursQuantity(cell), c.quantity) << c.cell;
    EXPECT_EQ(cell, c.converted) << c.cell;
  }
}

TEST_F(EditorTotalsTest, ConvertedCellIsStableOverRuns) {
  Config().STUNDENMINUTENUMWANDLUNGTXT = "Std";
  std::vector<ItemLine> rows = {Row("0.45 Std", "20", "80")};
  EditorConditions c;
  EditorTotals first = CalculateEditorTotals(rows, c);
  EXPECT_EQ(rows[0].quantityText, "0.75 STD");
  EXPECT_EQ(rows[0].totalText, "60.00");
  EditorTotals second = CalculateEditorTotals(rows, c);
  EXPECT_EQ(rows[0].quantityText, "0.75 STD");
  EXPECT_EQ(second.finalText, first.finalText);
  EXPECT_EQ(second.finalText, "72.00");
}

// A scale lists "from quantity=price" entries separated by semicolons. In these ascending lists
// the last break the quantity reaches sets the price: 7.9 reaches 5 but not 10, so 4.80 applies
// and the line is 37.92. A quantity equal to a break, such as 10, already gets its price.
TEST_F(EditorTotalsTest, PriceScalesRewriteThePrice) {
  struct Case {
    const char* quantity;
    const char* price;
    const char* scale;
    const char* priceAfter;
    const char* lineTotal;
  } cases[] = {
      {"7.9", "5.0", "1=5.00;5=4.80;10=4.50", "4.80", "37.92"},
      {"10", "5.00", "1=5.00;5=4.80;10=4.50", "4.50", "45.00"},
      {"3", "5.00", "1=5.00;5=4.80;10=4.50", "5.00", "15.00"},  // same price: cell kept
      {"12", "5", "10=4.50", "5", "60.00"},                     // one entry is no scale
      {"20", "5.00", "1 = 5.00 ; 10 = 4.455", "4.46", "89.20"}, // blanks go, price rounded
      {"12", "5.00", ";10=4.50;", "4.50", "54.00"},             // empty breaks are skipped
      {"12", "5.00", "=3;10=4.50", "4.50", "54.00"},            // a break without quantity
      {"12", "5.00", "1 0=4.50;20=4", "4.50", "54.00"},         // blanks inside a number go
      {"12", "5.00", " ; ", "5.00", "60.00"},                   // only blanks: no break
  };
  for (const auto& c : cases) {
    // Built anew for each case, since the calculation overwrites the price cell.
    std::vector<ItemLine> rows = {Row(c.quantity, "20", c.price, c.scale)};
    EditorConditions conditions;
    CalculateEditorTotals(rows, conditions);
    EXPECT_EQ(rows[0].priceText, c.priceAfter) << c.scale << " @ " << c.quantity;
    EXPECT_EQ(rows[0].totalText, c.lineTotal) << c.scale << " @ " << c.quantity;
  }
}

TEST_F(EditorTotalsTest, TotalFieldsOfAnInvoice) {
  std::vector<ItemLine> rows = {Row("3", "20", "9.999"), Row("1", "10", "33.33")};
  EditorConditions c;
  c.discountPercent = "10,0";
  c.skontoPercent = "2,5";
  EditorTotals t = CalculateEditorTotals(rows, c);
  // The conditions are changed in place: the caller's "10,0" comes back with a point.
  EXPECT_EQ(c.discountPercent, "10.0") << "the dialog keeps the point";
  EXPECT_EQ(c.skontoPercent, "2.5");
  EXPECT_EQ(rows[0].totalText, "30.00");
  // 30.00 - 3.00 at 20 %, 33.33 - 3.33 at 10 %.
  EXPECT_EQ(t.sumText, "63.33");
  EXPECT_EQ(t.discountText, "6.33");
  EXPECT_EQ(t.subtotalText, "57.00");
  EXPECT_EQ(t.taxText, "8.40");  // 5.40 + 3.00
  EXPECT_EQ(t.skontoText, "1.64");  // 65.40 x 2.5 % = 1.635
  // 57.00 plus 8.40 tax is 65.40, less 1.64 skonto.
  EXPECT_EQ(t.finalText, "63.76");
  EXPECT_EQ(t.statusText, "Produkteinträge: 2");
}

TEST_F(EditorTotalsTest, NegativeTotalHasNoSkonto) {
  std::vector<ItemLine> rows = {Row("1", "20", "-100")};
  EditorConditions c;
  c.skontoPercent = "3";
  EditorTotals t = CalculateEditorTotals(rows, c);
  // Taken literally, 3 % of -120.00 would be -3.60 and would shrink the credit to -116.40.
  EXPECT_EQ(t.skontoText, "0.00");
  EXPECT_EQ(t.finalText, "-120.00");
}

TEST_F(EditorTotalsTest, DunningLettersShowTheirStageFee) {
  struct Case {
    int type;
    const char* fee;
    const char* final;
  } cases[] = {
      {1, "5.00", "155.00"},
      {2, "7.50", "157.50"},
      {12, "7.50", "157.50"},  // the third letter takes stage 2's fee, not stage 3's
  };
  for (const auto& c : cases) {
    // Invoice date, number, reference, days, amount.
    std::vector<ItemLine> rows = {Row("20260115", "14", "100.00"),
                                      Row("20260201", "30", "50.00")};
    EditorConditions conditions;
    conditions.documentType = c.type;
    // Indexed by dunning stage: type 1 takes entry 1, types 2 and 12 both take entry 2.
    conditions.dunningFees = {0, 5, 7.5, 10};
    EditorTotals t = CalculateEditorTotals(rows, conditions);
    EXPECT_EQ(t.sumText, "150.00") << c.type;
    // For dunning letters the discount field carries the fee, which is added to the sum: 150.00 +
    // 5.00 = 155.00.
    EXPECT_EQ(t.discountText, c.fee) << c.type;
    EXPECT_EQ(t.finalText, c.final) << c.type;
  }
}

TEST_F(EditorTotalsTest, ManualDunningLetterKeepsItsStageOutOfTheSkonto) {
  std::vector<ItemLine> rows = {Row("1", "20", "100")};
  EditorConditions c;
  c.documentType = 15;
  // The -1 is a dunning stage. Read as a percentage it would add 1.20 and end at 121.20.
  c.skontoPercent = "-1";
  EditorTotals t = CalculateEditorTotals(rows, c);
  EXPECT_EQ(t.skontoText, "0.00");
  EXPECT_EQ(t.finalText, "120.00");
}

TEST_F(EditorTotalsTest, SixthRateLinesAreReported) {
  std::vector<ItemLine> rows;
  for (const char* rate : {"20", "10", "13", "0", "5", "7"}) rows.push_back(Row("1", rate, "10"));
  EditorConditions c;
  EditorTotals t = CalculateEditorTotals(rows, c);
  EXPECT_EQ(t.vat.vatCount, 5);
  // vatCount stays at 5 either way, so this count is what tells the caller that the row at 7 % was
  // left out.
  EXPECT_EQ(t.unplacedLines, 1);
}

TEST_F(EditorTotalsTest, PageEstimate) {
  // Rows times lines per row are set against the page capacities: 9 rows of 3 lines need 27, more
  // than the 24 of the first page. An empty document still counts as one page. 100000 lines at 48
  // a page would need over 2000 pages, so the 31 in the last case is a ceiling.
  struct Case {
    int type, rowLines, rows, paymentMethod, slipForm;
    bool duplex;
    int pages;
  } cases[] = {
      {0, 1, 0, 1, 0, false, 1},
      {0, 1, 24, 1, 0, false, 1},   // first page 24 lines
      {0, 1, 25, 1, 0, false, 2},
      {0, 3, 8, 1, 0, false, 1},    // 24 lines
      {0, 3, 9, 1, 0, false, 2},
      {0, 1, 72, 1, 0, false, 2},   // 24 + 48
      {0, 1, 73, 1, 0, false, 3},
      {0, 1, 10, 0, 1, false, 2},   // A4 slip on the first page: 9 lines
      {0, 1, 9, 0, 1, false, 1},
      {0, 1, 33, 0, 1, true, 2},    // slip, duplex: 9 + 24
      {0, 1, 34, 0, 1, true, 3},
      {0, 1, 57, 0, 1, false, 2},   // slip without duplex: 9 + 48
      {6, 1, 10, 0, 1, false, 1},   // an offer carries no slip
      {1, 1, 21, 0, 0, false, 1},   // dunning letters: 3 lines less per page
      {1, 1, 22, 0, 0, false, 2},
      {0, 1, 100000, 1, 0, false, 31},
  };
  for (const auto& c : cases) {
    Config().ERLAGSCHEINTYPE = c.slipForm;
    EXPECT_EQ(EstimatePageCount(c.type, c.rowLines, c.rows, c.paymentMethod, c.duplex), c.pages)
        << "type " << c.type << ", " << c.rows << " rows of " << c.rowLines;
  }
  // Set here so that the checks below do not hang on the last case of the table.
  Config().ERLAGSCHEINTYPE = 0;
  std::vector<ItemLine> rows(25, Row("1", "20", "1"));
  EditorConditions c;
  c.itemRowLines = 1;
  c.paymentMethod = 1;
  EXPECT_EQ(CalculateEditorTotals(rows, c).statusText, "Produkteinträge: 25\nSeiten: 2");
  rows.clear();
  // Without rows the status stays empty, although EstimatePageCount itself answers 1 for zero
  // rows.
  EXPECT_EQ(CalculateEditorTotals(rows, c).statusText, "");
}
