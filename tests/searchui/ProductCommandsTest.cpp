#include "app/ui/ProductSaveCommand.h"
#include "app/ui/ProductSearchCommands.h"
#include "app/ui/SearchFieldCommands.h"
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
    if (IsSkipped()) return;
    Config().STANDARDMWST = "20";
  }
  std::string One(const std::string& sql) {
    auto rows = Rows(sql);
    return rows.empty() ? "<none>" : rows[0][0];
  }
};

TEST_P(ProductCommands, F3SearchesWithTheEditedCellAndAClickTakesTheProduct) {
  Config().ODBCPRAUSWAHLPOS = {"30", "60"};
  cell_ = {3, "kaffee"};
  Command(kCmdSearchProductMenu);
  EXPECT_EQ(SearchState().SelectionListMode, kListProductResults);
  ASSERT_EQ(List()->columnCount(), 6);
  const char* titles[] = {"Menge", "Prod.Nr.", "E.Preis", "Preisstaffel", "MWSt", "Bezeichnung"};
  const int widths[] = {30, 60, 100, 100, 100, 100};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(List()->headerItem()->text(c).toStdString(), titles[c]);
    EXPECT_EQ(List()->columnWidth(c), widths[c]) << c;
  }
  EXPECT_EQ(ColumnTexts(1), Strings{"K-200"});
  EXPECT_EQ(Status(), "1 Einträge gefunden.");
  EXPECT_TRUE(grid_.empty()) << "F3 alone takes nothing";

  Click(0);
  ASSERT_EQ(grid_.size(), 1u);
  EXPECT_EQ(grid_[0].quantity, "1 kg");
  EXPECT_EQ(grid_[0].number, "K-200");
  EXPECT_EQ(grid_[0].price, "24.5");
  EXPECT_EQ(SearchState().SelectedRecordKind, 2);
  EXPECT_EQ(Dlg().m_strInputProductNumber, "K-200");

  cell_ = {2, "  S-300"};
  Command(kCmdSearchProductsButton);
  EXPECT_EQ(ColumnTexts(1), Strings{"S-300"}) << "leading blanks of the number go";
}

TEST_P(ProductCommands, EnterInTheNumberCellTakesASingleHitOnly) {
  SearchState().ProductSearchTakeSingle = 1;
  cell_ = {2, "K-200"};
  Command(kCmdSearchProductsButton);
  ASSERT_EQ(grid_.size(), 1u);
  EXPECT_EQ(grid_[0].priceScale, "10;23,50;20;22,00") << "the scale as found";
  EXPECT_EQ(afterSingle_, 1);
  EXPECT_EQ(SearchState().ProductSearchTakeSingle, 0);

  SearchState().ProductSearchTakeSingle = 1;
  cell_ = {2, "%-%"};
  Command(kCmdSearchProductsButton);
  EXPECT_EQ(List()->topLevelItemCount(), 3);
  EXPECT_EQ(grid_.size(), 1u) << "several hits: nothing is taken";
}

TEST_P(ProductCommands, WholeListAndTheLastProductNumber) {
  cell_ = {3, "kaffee"};
  Command(kCmdSearchWholeProductList);
  EXPECT_EQ(ColumnTexts(1), (Strings{"B-100", "K-200", "S-300"}));
  EXPECT_EQ(Hint(), ListHintText(3));
  EXPECT_EQ(SearchState().ProductSearchWholeList, 0);
  Command(kCmdShowLastProductNumber);
  EXPECT_EQ(ColumnTexts(1), Strings{"S-300"});
  EXPECT_EQ(SearchState().ProductIdFilter, "");
}

TEST_P(ProductCommands, CtrlORefusesAnExistingNumber) {
  openCell_ = {2, "K-200"};
  Command(kCmdSaveProduct);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back().rfind("Diese Produktnummer existiert bereits! Abbruch!", 0), 0u);
  EXPECT_EQ(ColumnTexts(1), Strings{"S-300"}) << "the list shows the highest number";
  EXPECT_EQ(One("SELECT COUNT(*) FROM PRODUKTE"), "3");
}

TEST_P(ProductCommands, CtrlOStoresATotalPricePerUnit) {
  gridRow_ = GridRowTexts{"4 kg", "M-400", "Mehl glatt", "10", "10g"};
  Command(kCmdSaveProduct);  // unanswered: "Nein"
  EXPECT_EQ(Messages().back(), "Soll dieses Produkt wirklich gespeichert werden?");
  EXPECT_EQ(One("SELECT COUNT(*) FROM PRODUKTE"), "3");

  Prompter().QueueResult(kIdOk);  // "Ja"
  Command(kCmdSaveProduct);
  auto rows = Rows("SELECT ID, EINHEIT, PREIS FROM PRODUKTE WHERE ARTNR='M-400'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "4");
  EXPECT_EQ(rows[0][1], "kg");
  EXPECT_DOUBLE_EQ(std::stod(rows[0][2]), 2.5);
  EXPECT_EQ(ColumnTexts(1), Strings{"M-400"}) << "the list shows the new product";
  EXPECT_EQ(Cell(0, 2), IsPg() ? "2.5000" : "2.5");

  gridRow_ = GridRowTexts{"0 kg", "M-401", "Mehl griffig", "10", "10g"};
  Prompter().QueueResult(kIdOk);
  Command(kCmdSaveProduct);
  EXPECT_NE(Messages().back().find("Menge 0"), std::string::npos) << Messages().back();
  EXPECT_EQ(One("SELECT COUNT(*) FROM PRODUKTE"), "4");
}

INSTANTIATE_TEST_SUITE_P(Engines, ProductCommands, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
