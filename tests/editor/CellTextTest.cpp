/*
 * Checks how text typed into a grid cell becomes stored text, price scale text and a message, and
 * how stored text is turned back for the editor. The cell cases go through Commit, which splits
 * the typed text with EditorLines and hands it to CommitCellText along with the quantity and the
 * old value. The remaining tests call the helpers for rows, VAT and product input directly. Some
 * tests change Config() halfway, so the order of their lines matters.
 */
#include <gtest/gtest.h>

#include "app/editor/CellText.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {
class CellTextTest : public test::KalvoTest {};

// The arguments stand in a different order than in CommitCellText: the type comes first there and
// fourth here. A case that leaves out the rest gets type 0, quantity 1 and an empty old value.
CellCommit Commit(int column, const std::string& editor, const std::string& quantity = "1",
                  int type = 0, const std::string& old = "") {
  return CommitCellText(type, column, EditorLines(editor), quantity, old);
}
}  // namespace

TEST_F(CellTextTest, TypedNumbersAreNormalised) {
  // Number columns store a decimal point and no trailing zeros, so 19,00 becomes 19, and
  // 12,3456789 is rounded to four places. Text loses blanks at the end of each line but keeps
  // those at the start, and its lines are joined with CR LF.
  struct Case {
    int column;
    const char* typed;
    const char* stored;
  } cases[] = {
      {1, "2,5", "2.5"},
      {1, "2,5 Stk", "2.5 Stk"},  // the unit after the quantity stays
      {4, "19,00", "19"},
      {5, "12,3456789", "12.3457"},
      {3, "  Beratung  \nvor Ort ", "  Beratung\r\nvor Ort"},
      {2, "A-100", "A-100"},
  };
  for (const Case& c : cases) {
    CellCommit r = Commit(c.column, c.typed);
    EXPECT_EQ(r.cellText, c.stored) << c.typed;
    EXPECT_TRUE(r.message.empty());
  }
}

TEST_F(CellTextTest, AWordInANumberColumnIsRefusedAndTheCellKeepsItsValue) {
  // The figure has to come first: "Stk 2" is refused although "2,5 Stk" is taken, and a lone total
  // mark "g" has no figure at all. The caption depends on type and column, so column 5 is E.Preis
  // for type 0 and Betrag for type 1.
  struct Case {
    int type, column;
    const char* typed;
    const char* caption;
  } cases[] = {
      {0, 1, "acht", "Menge"},       {0, 5, "neunzig", "E.Preis"}, {0, 5, "neunzig\n10=5", "E.Preis"},
      {0, 4, "zwanzig", "MWSt"},     {0, 1, "Stk 2", "Menge"},     {1, 5, "viel", "Betrag"},
      {1, 4, "bald", "Ziel"},        {0, 5, "g", "E.Preis"},
  };
  for (const Case& c : cases) {
    // The old value 7 differs from what is typed, so finding it in the result shows that the cell
    // was kept. A refused price must not write its scale lines either, and the message quotes the
    // first line only.
    CellCommit r = Commit(c.column, c.typed, "3", c.type, "7");
    EXPECT_EQ(r.cellText, "7") << c.typed;
    EXPECT_FALSE(r.writeScale) << c.typed;
    EXPECT_EQ(r.message, NotANumberMessage(EditorLines(c.typed).front(), c.caption)) << c.typed;
  }
  // Numbers, also with a unit, a comma, a sign or the total mark, and empty cells are taken.
  for (const auto& [column, typed] : std::vector<std::pair<int, const char*>>{
           {1, "8"}, {1, "2,5 Std"}, {1, ""}, {1, "-1"}, {5, ",5"}, {5, "90g"}, {5, ""}, {4, " 20"},
           {2, "acht"}, {3, "neunzig"}})
    EXPECT_TRUE(Commit(column, typed).message.empty()) << typed;
}

// A "g" or "G" after the price marks a total: 100g at quantity 4 is stored as 100 / 4 = 25.00.
TEST_F(CellTextTest, TotalPriceIsDividedByTheQuantity) {
  CellCommit r = Commit(5, "100g", "4");
  EXPECT_TRUE(r.totalPrice);
  EXPECT_EQ(r.cellText, "25.00");
  EXPECT_EQ(Commit(5, "25G", "5").cellText, "5.00");
  EXPECT_EQ(Commit(5, "100,5g", "2").cellText, "50.25") << "a decimal comma counts";
  // The setting gives the decimal places of the divided price: with 3, 10 / 3 is stored as 3.333.
  Config().EINZELPREISNACHKOMMASTELLEN = 3;
  EXPECT_EQ(Commit(5, "10g", "3").cellText, "3.333");
}

TEST_F(CellTextTest, TotalPriceWithoutQuantityKeepsThePrice) {
  // A quantity without a figure counts like zero. The division is then left out and the old price
  // stays, with a message saying why.
  for (const char* quantity : {"0", "", "Stk"}) {
    CellCommit r = Commit(5, "100g", quantity, 0, "12.50");
    EXPECT_EQ(r.cellText, "12.50") << quantity;
    EXPECT_EQ(r.message, kZeroQuantityTotalMessage);
  }
}

TEST_F(CellTextTest, PriceScaleLinesOpenAndAreStoredSorted) {
  // The editor shows the price with a decimal comma on the first line and each scale entry on a
  // line of its own; the scale entries keep their point. A price of zero opens as an empty cell,
  // and a scale of blanks adds no line.
  EXPECT_EQ(CellEditorText(5, "12.50", "10=9.5;50=9"), "12,50\r\n10=9.5\r\n50=9");
  EXPECT_EQ(EditorLines(CellEditorText(5, "12.50", "10=9.5;50=9")).size(), 3u);
  EXPECT_EQ(CellEditorText(5, "0.00", ""), "");
  EXPECT_EQ(CellEditorText(5, "1234.50", "  "), "1.234,50");
  EXPECT_EQ(CellEditorText(3, "Text", "10=1;20=2"), "Text");

  // The scale is sorted by quantity, so 50=9 typed before 10=9.5 is stored after it.
  CellCommit r = Commit(5, "12.50\n50=9\n10=9.5");
  EXPECT_EQ(r.cellText, "12.5");
  EXPECT_TRUE(r.writeScale);
  EXPECT_EQ(r.scaleText, "10=9.5;50=9");
  EXPECT_EQ(Commit(5, "12.50").scaleText, "") << "no scale lines empty column 7";
  EXPECT_FALSE(Commit(5, "12.50\n10=1", "1", 1).writeScale) << "dunning letters have no scale";
}

TEST_F(CellTextTest, RowHelpers) {
  EXPECT_EQ(RemoveLineBreaks("a\r\nb\nc  d"), "a b c d");
  EXPECT_EQ(RemoveLineBreaks("a\r\n\r\nb"), "a b") << "two breaks give two blanks, made one";
  // Blanks, 0 and 0.00 count as empty; one quantity other than zero or one text is enough to make
  // the row count as filled.
  EXPECT_TRUE(IsEmptyProductRow("0", " ", "", "0.00"));
  EXPECT_TRUE(IsEmptyProductRow("", "", "  ", ""));
  EXPECT_FALSE(IsEmptyProductRow("1", "", "", ""));
  EXPECT_FALSE(IsEmptyProductRow("", "", "Text", ""));
}

TEST_F(CellTextTest, VatAddedToGrossAndRemovedFromNetPrices) {
  EXPECT_EQ(ConvertPriceVat("100.00", "20", VatConversion::AddVat), "120.00");
  // Removing VAT divides by 1.20, giving 100.00; taking 20% off 120.00 would give 96.00.
  EXPECT_EQ(ConvertPriceVat("120.00", "20", VatConversion::RemoveVat), "100.00");
  EXPECT_EQ(ConvertPriceVat("10,00", "10,0", VatConversion::AddVat), "11.00");
  EXPECT_EQ(ConvertPriceVat("9.99", "0", VatConversion::AddVat), "9.99");
}

TEST_F(CellTextTest, ProductInputBecomesARow) {
  Config().STANDARDMWST = "20";
  // PrepareProductRow changes the input in place: 25g at quantity 5 becomes 5.00, and the empty
  // VAT takes the configured rate. The scale gets decimal points but keeps its typed order, unlike
  // a scale committed from a cell.
  ProductInput in{"5", "P1", "Ware", "", "25g", "10=4,5;1=5"};
  EXPECT_EQ(PrepareProductRow(0, in), "");
  EXPECT_EQ(in.price, "5.00");
  EXPECT_EQ(in.vat, "20");
  EXPECT_EQ(in.scale, "10=4.5;1=5");
  ProductInput zero{"0", "", "", "10", "25g", ""};
  EXPECT_EQ(PrepareProductRow(0, zero), kZeroQuantityTotalMessage);
  EXPECT_EQ(zero.price, "25.00") << "the typed figure stays, no division by zero";
  Config().EINZELPREISNACHKOMMASTELLEN = 4;
  // Type 1 keeps two decimal places even though the setting now asks for four.
  ProductInput dunning{"", "", "", "", "12,5", ""};
  PrepareProductRow(1, dunning);
  EXPECT_EQ(dunning.price, "12.50") << "dunning letters show amounts";
}

TEST(QuantityForTakenProduct, ATypedQuantityStaysWithTheProductsUnit) {
  // The typed figure wins and the product's unit replaces the typed one, so "3 Stk" with "1 kg"
  // gives "3 kg". A product without a unit leaves the typed text alone, and an empty or zero
  // quantity takes the product's whole text.
  const struct {
    const char* typed;
    const char* product;
    const char* kept;
  } cases[] = {
      {"3", "1 Stk", "3 Stk"}, {"3 Stk", "1 kg", "3 kg"}, {"2,5", "1", "2,5"},
      {"4 Std", "1", "4 Std"}, {"", "1 Stk", "1 Stk"},    {"0", "1 Stk", "1 Stk"},
  };
  for (const auto& c : cases) EXPECT_EQ(QuantityForTakenProduct(c.typed, c.product), c.kept) << c.typed;
}
