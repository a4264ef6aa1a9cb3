/*
 * Checks the product search and the storing of products through the item grid, on SQLite and on
 * PostgreSQL. The edited cell supplies the search text, the selection list shows the hits, and a
 * click or a single hit after Enter carries the product into a grid line. Storing goes the other
 * way, from the selected line into the table, and then lists the result. Moving to the next cell
 * is posted, so the tests run the posted events before they look at the current cell. Search flags
 * and filters must be cleared after use, or they would affect the next search.
 */
#include "app/ui/search/ProductSaveCommand.h"
#include "app/ui/search/ProductSearchCommands.h"
#include "app/ui/search/SearchFieldCommands.h"
#include "core/CommandIds.h"
#include "data/ResultLists.h"
#include "data/SearchFields.h"
#include "searchui/SearchWindowTest.h"

namespace kalvo {
namespace {

using test::Engine;
using Strings = std::vector<std::string>;

class ProductCommands : public test::SearchWindow {
 protected:
  void SetUp() override {
    SearchWindow::SetUp();
    // A skip in the base class returns from that function only, so this one has to stop by itself
    // before it touches the window.
    if (IsSkipped()) return;
    Config().STANDARDMWST = "20";
  }
  // The selected grid line holds these texts in columns 1 to 5, as typed.
  void GridRow(const std::vector<std::string>& texts) {
    // Reuses the first line if there is one, so a second call overwrites the texts of the first.
    // The caller must pass at least five texts; texts[0] goes into column 1.
    if (Dlg().ItemGrid()->rowCount() == 0) Dlg().ItemGrid()->OnAddProductLine();
    for (int c = 1; c <= 5; ++c) Dlg().ItemGrid()->SetCellText(0, c, texts[size_t(c - 1)]);
    Dlg().ItemGrid()->selectRow(0);
  }
  std::string One(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() ? "<none>" : rows[0][0];
  }
};

TEST_P(ProductCommands, F3SearchesWithTheEditedCellAndAClickPutsTheProductIntoTheGrid) {
  Config().ODBCPRAUSWAHLPOS = {"30", "60"};
  EditCell(0, 3, "kaffee");
  Command(cmd::SearchProduct);
  EXPECT_EQ(SearchState().selectionListMode, kListProductResults);
  ASSERT_EQ(List()->columnCount(), 6);
  const char* titles[] = {"Menge", "Prod.Nr.", "E.Preis", "Preisstaffel", "MWSt", "Bezeichnung"};
  // Two widths are configured, and the other four columns get 100.
  const int widths[] = {30, 60, 100, 100, 100, 100};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(List()->headerItem()->text(c).toStdString(), titles[c]);
    EXPECT_EQ(List()->columnWidth(c), widths[c]) << c;
  }
  EXPECT_EQ(ColumnTexts(1), Strings{"2200"});
  // The list takes the focus, which ends the cell edit: the totals' line follows the count.
  EXPECT_NE(std::find(eventLog_.begin(), eventLog_.end(), "1 Einträge gefunden."), eventLog_.end());
  EXPECT_EQ(GridCell(0, 3), "kaffee");
  EXPECT_TRUE(grid_.empty()) << "F3 alone takes nothing";

  Click(0);
  ASSERT_EQ(grid_.size(), 1u);
  // One unit of the product, made from the number 1 and the unit in the table.
  EXPECT_EQ(grid_[0].quantity, "1 kg");
  EXPECT_EQ(grid_[0].number, "2200");
  EXPECT_EQ(grid_[0].price, "24.5");
  EXPECT_EQ(SearchState().selectedRecordKind, 2);
  // The editor's PutSelectionIntoGrid: the selected line takes the product, the input line is
  // emptied and editing goes on in the line's quantity.
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 1);
  EXPECT_EQ(GridCell(0, 1), "1 kg");
  EXPECT_EQ(GridCell(0, 2), "2200");
  EXPECT_EQ(GridCell(0, 3), "Kaffeebohnen, Röstung mittel");
  EXPECT_EQ(GridCell(0, 4), IsPg() ? "10.00" : "10") << "the VAT rate as the table holds it";
  EXPECT_EQ(GridCell(0, 5), "24.5");
  // Only the start is compared: from quantity 1 on, the price is the product's own 24.5.
  EXPECT_EQ(GridCell(0, 7).rfind("1=24.5;", 0), 0u) << GridCell(0, 7);
  EXPECT_EQ(Dlg().ItemGrid()->ProductEntry().number, "");
  // Editing resumes through a posted event, so the current cell is not final before this call.
  RunPosted();
  EXPECT_EQ(Dlg().ItemGrid()->CurrentCell(), MakeCellCode(0, 1));
  EXPECT_FALSE(Dlg().Control(idc::CellEditor)->isHidden());

  // Without a selected line the product becomes a new line.
  Dlg().ItemGrid()->clearSelection();
  List()->clearSelection();
  Click(0);
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 2);
  EXPECT_EQ(GridCell(1, 2), "2200");
  EXPECT_EQ(GridCell(0, 1), "1 kg") << "the first line stays";

  EditCell(0, 2, "  3300");
  Command(idc::SearchProductsButton);
  EXPECT_EQ(ColumnTexts(1), Strings{"3300"}) << "leading blanks of the number go";
}

// Enter in the number cell takes a product by itself if the number is unambiguous. With several
// hits the choice stays with the user.
TEST_P(ProductCommands, EnterInTheNumberCellTakesASingleHitOnly) {
  Run({"INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL) "
       "VALUES (4, '4711', 'Duftwasser', 'Fl', 12.5, 20, '5;12,00')",
       "INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL) "
       "VALUES (5, '4712', 'Duftwasser klein', 'Fl', 6, 20, '')"});
  EditCell(0, 2, "4711");
  QTest::keyClick(Dlg().Control(idc::CellEditor), Qt::Key_Return);
  RunPosted();
  ASSERT_EQ(grid_.size(), 1u);
  EXPECT_EQ(grid_[0].priceScale, "5;12,00") << "the scale as found";
  EXPECT_EQ(Dlg().ItemGrid()->CurrentCell(), MakeCellCode(1, 2))
      << "after the single hit: one row down and Tab";
  // The request to take a single hit is used up. Left set, it would make a later F3 search take
  // its hit unasked.
  EXPECT_EQ(SearchState().productSearchTakeSingle, 0);
  EXPECT_EQ(GridCell(0, 1), "1 Fl");
  EXPECT_EQ(GridCell(0, 2), "4711");
  EXPECT_EQ(GridCell(0, 3), "Duftwasser");
  // Editing goes on in the product number of a new line, which starts empty.
  ASSERT_EQ(Dlg().ItemGrid()->rowCount(), 2);
  EXPECT_EQ(Dlg().ItemGrid()->CurrentCell(), MakeCellCode(1, 2));
  EXPECT_EQ(GridCell(1, 1), "") << "no text of the line above";
  EXPECT_EQ(GridCell(1, 2), "");

  // An EAN-13 code is cut to its first twelve digits; two hits take nothing.
  Run({"UPDATE PRODUKTE SET ARTNR='400123456789' WHERE ID IN (4, 5)"});
  // Typed into the cell already open in the new line. Of the thirteen digits the last, 7, is cut
  // off, and the cell keeps 400123456789.
  QTest::keyClicks(Dlg().Control(idc::CellEditor), "4001234567897");
  QTest::keyClick(Dlg().Control(idc::CellEditor), Qt::Key_Return);
  RunPosted();
  EXPECT_EQ(List()->topLevelItemCount(), 2);
  EXPECT_EQ(grid_.size(), 1u) << "several hits: nothing is taken";
  EXPECT_EQ(GridCell(1, 2), "400123456789");
}

TEST_P(ProductCommands, WholeListAndTheLastProductNumber) {
  EditCell(0, 3, "kaffee");
  // The edited cell still says "kaffee", yet all three products appear, so the cell text does not
  // narrow this list.
  Command(cmd::SearchWholeProductList);
  EXPECT_EQ(ColumnTexts(1), (Strings{"1100", "2200", "3300"}));
  EXPECT_EQ(Hint(), ListHintText(3));
  EXPECT_EQ(SearchState().productSearchWholeList, 0);
  Command(cmd::ShowLastProductNumber);
  EXPECT_EQ(ColumnTexts(1), Strings{"3300"});
  EXPECT_EQ(SearchState().productIdFilter, "");
}

TEST_P(ProductCommands, AFailedSearchIsShownWithItsStatementAndTheListStaysEmpty) {
  // A sort column that does not exist makes the database refuse an otherwise valid search.
  Config().ODBCPRSORT = "GIBTSNICHT";
  EditCell(0, 3, "kaffee");
  // Cleared so that the count found below can only come from the failed search.
  eventLog_.clear();
  Command(cmd::SearchProduct);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages().back().find("SQL-Anweisung:"), std::string::npos) << Messages().back();
  EXPECT_NE(Messages().back().find("ORDER BY GIBTSNICHT"), std::string::npos);
  EXPECT_TRUE(ColumnTexts(1).empty());
  EXPECT_NE(std::find(eventLog_.begin(), eventLog_.end(), "0 Einträge gefunden."), eventLog_.end())
      << "the count follows the message";
}

// The number is checked before anything is stored. The list then shows 3300, the highest number in
// use, which helps in choosing a free one.
TEST_P(ProductCommands, CtrlORefusesAnExistingNumber) {
  EditCell(0, 2, "2200");
  Command(idc::SaveProductButton);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back().rfind("Diese Produktnummer existiert bereits! Abbruch!", 0), 0u);
  EXPECT_EQ(ColumnTexts(1), Strings{"3300"}) << "the list shows the highest number";
  EXPECT_EQ(One("SELECT COUNT(*) FROM PRODUKTE"), "3");
}

TEST_P(ProductCommands, CtrlOStoresATotalPricePerUnit) {
  // The "g" after the price marks it as the total for the whole quantity: 10 for 4 kg is stored as
  // 2.5 per kg.
  GridRow({"4 kg", "M-400", "Mehl glatt", "10", "10g"});
  Command(idc::SaveProductButton);  // unanswered: "Nein"
  EXPECT_EQ(Messages().back(), "Soll dieses Produkt wirklich gespeichert werden?");
  EXPECT_EQ(One("SELECT COUNT(*) FROM PRODUKTE"), "3");

  Prompter().QueueResult(DialogResult::Ok);  // "Ja"
  Command(idc::SaveProductButton);
  auto rows = Rows("SELECT ID, EINHEIT, PREIS FROM PRODUKTE WHERE ARTNR='M-400'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "4");
  EXPECT_EQ(rows[0][1], "kg");
  // Compared as a number because PostgreSQL returns the value as 2.5000 and SQLite as 2.5.
  EXPECT_DOUBLE_EQ(std::stod(rows[0][2]), 2.5);
  EXPECT_EQ(ColumnTexts(1), Strings{"M-400"}) << "the list shows the new product";
  EXPECT_EQ(Cell(0, 2), IsPg() ? "2.5000" : "2.5");

  // A total price cannot be divided by a quantity of 0. Even with the question answered by "Ja"
  // nothing is stored, and the count stays at 4.
  GridRow({"0 kg", "M-401", "Mehl griffig", "10", "10g"});
  Prompter().QueueResult(DialogResult::Ok);
  Command(idc::SaveProductButton);
  EXPECT_NE(Messages().back().find("Menge 0"), std::string::npos) << Messages().back();
  EXPECT_EQ(One("SELECT COUNT(*) FROM PRODUKTE"), "4");
}

// The same tests run on both engines, which is why some expected number texts above depend on
// IsPg().
INSTANTIATE_TEST_SUITE_P(Engines, ProductCommands, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
