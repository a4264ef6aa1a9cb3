/*
 * Checks that collected selections and search results do not survive a reset. The lists are shared
 * program state reached through functions such as SelectionLists(), so leftovers would mix with
 * the next collection. They are emptied directly by RemoveAll, by SetDataDefaults, and by loading
 * profile defaults, which reaches SetDataDefaults through a service hook.
 */
#include "data/SelectionLists.h"

#include "core/Globals.h"
#include "core/config/ConfigReader.h"
#include "data/DataDefaults.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/CountryTable.h"
#include "data/SearchState.h"
#include "support/TestSupport.h"
#include "support/StandInServices.h"

namespace kalvo {
namespace {

using test::KalvoTest;

class SelectionListsTest : public KalvoTest {
 protected:
  // Adds one entry to each of the seven arrays, which keeps them equally long. Only total depends
  // on the amount; the text in g is fixed.
  void Collect(unsigned id, double amount) {
    auto& s = SelectionLists();
    s.a.push_back(1);
    s.b.push_back(id);
    s.c.push_back(0);
    s.d.push_back(0);
    s.e.push_back("Ref");
    s.f.push_back(14);
    s.g.push_back("10.00");
    s.total += amount;
  }
};

TEST_F(SelectionListsTest, RemoveAllEmptiesEveryArrayAndTheTotal) {
  Collect(1, 10);
  Collect(2, 20);
  auto& s = SelectionLists();
  s.RemoveAll();
  EXPECT_TRUE(s.a.empty() && s.b.empty() && s.c.empty() && s.d.empty() && s.e.empty() &&
              s.f.empty() && s.g.empty());
  EXPECT_EQ(s.total, 0.0);
  // A second collection never mixes with the first.
  Collect(3, 5);
  // Just the new entry is left, and the total starts again from zero: 5, not 35.
  EXPECT_EQ(s.b, std::vector<unsigned>{3});
  EXPECT_EQ(s.total, 5.0);
}

TEST_F(SelectionListsTest, ProfileDefaultsClearTheDataLists) {
  Collect(1, 10);
  AddressResultColumns()[AddressResult::NAME1].push_back("x");
  AddressResultColumns()[AddressResult::PERSANREDE].push_back("y");
  ProductResultColumns()[ProductResult::BEZ].push_back("z");
  AddressFieldNames().push_back("NAME1");
  AddressAutoColumns().push_back("ID");
  // Emptied on purpose, so that the 50 countries found afterwards must have been filled in by the
  // defaults.
  CountryList().clear();
  SetDataDefaults();
  EXPECT_TRUE(SelectionLists().b.empty());
  EXPECT_EQ(AddressResultColumns().Rows(), 0u);
  EXPECT_TRUE(AddressResultColumns()[AddressResult::PERSANREDE].empty());
  EXPECT_EQ(ProductResultColumns()[ProductResult::BEZ].size(), 0u);
  EXPECT_TRUE(AddressFieldNames().empty());
  EXPECT_TRUE(AddressAutoColumns().empty());
  EXPECT_EQ(CountryList().size(), 50u);
}

TEST_F(SelectionListsTest, EveryProfileLoadStartsWithEmptyDataLists) {
  kalvo::test::StandInServices services;
  // SetDefaultSettings gets to the data lists through this hook, so it has to be set before the
  // call below.
  services.profileDefaults = SetDataDefaults;
  Collect(1, 10);
  AddressResultColumns()[AddressResult::NAME1].push_back("x");
  ProductResultColumns()[ProductResult::BEZ].push_back("z");
  // A mode other than kListEmpty, so that the reset is visible.
  SearchState().selectionListMode = kListAddressResults;
  CountryList().clear();
  SetDefaultSettings();
  EXPECT_TRUE(SelectionLists().b.empty());
  EXPECT_EQ(AddressResultColumns().Rows(), 0u);
  EXPECT_EQ(ProductResultColumns()[ProductResult::BEZ].size(), 0u);
  EXPECT_EQ(SearchState().selectionListMode, kListEmpty);
  EXPECT_EQ(CountryList().size(), 50u);
}

}  // namespace
}  // namespace kalvo
