/*
 * Checks how a typed product line becomes a database record. QuantityUnit takes the unit from the
 * quantity, ComposeProductRecord builds parallel lists of columns and values from the configured
 * names or refuses the line, and SaveProductToDatabase stores them. The last test follows that
 * path into both engines.
 */
#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "data/ProductRecord.h"
#include "data/RecordWriter.h"

namespace kalvo {
namespace {

using test::DataTest;
using test::Engine;
using test::KalvoTest;
using Strings = std::vector<std::string>;

TEST(QuantityUnitText, TheWordAfterTheLeadingNumber) {
  // The exponent in "1e2 m" belongs to the number. Without a leading number there is no unit.
  // Length is limited: a text of 59 characters still yields its unit, one of 60 yields none.
  const std::pair<std::string, std::string> cases[] = {
      {"4 kg", "kg"},       {"4kg", "kg"},     {"  2.5   Stück  mehr", "Stück"},
      {"3", ""},            {"kg", ""},        {"", ""},
      {"-1 Std", "Std"},    {"1e2 m", "m"},    {std::string(59, '1') , ""},
      {"1 " + std::string(57, 'x'), std::string(57, 'x')},
      {"1 " + std::string(58, 'x'), ""},  // 60 characters
  };
  for (const auto& [quantity, unit] : cases) EXPECT_EQ(QuantityUnit(quantity), unit) << quantity;
}

class ProductRecordLists : public KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    test::ApplyProfileLines({"ODBCPRID=ID", "ODBCPRKURZBEZ=ARTNR", "ODBCPRBEZ=BEZEICHNUNG",
                             "ODBCPRSTUECK=EINHEIT", "ODBCPRPREIS=PREIS", "ODBCPRMWST=MWST"});
  }
  std::optional<ColumnValueLists> Compose(ProductLineTexts line) {
    // Emptied first, so that a text found afterwards comes from this call.
    refusal_.clear();
    return ComposeProductRecord(line, refusal_);
  }
  std::string refusal_;
};

TEST_F(ProductRecordLists, ATotalPriceIsDividedByTheQuantity) {
  // A trailing g or G marks the price as a total for the quantity: 10 / 4 gives 2.50, and below
  // 100,5 / 2,5 gives 40.20. Without the letter it is a unit price and is not divided.
  auto r = Compose({"4 kg", "P-1", "Mehl", "10", "10g"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->columns, (Strings{"ID", "EINHEIT", "ARTNR", "BEZEICHNUNG", "MWST", "PREIS"}));
  EXPECT_EQ(r->values, (Strings{"", "kg", "P-1", "Mehl", "10", "2.50"}));
  r = Compose({"3", "P-2", "Tee", "10,5", "7,25"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->values, (Strings{"", "", "P-2", "Tee", "10.5", "7.25"})) << "commas become points";
  r = Compose({"2,5 Std", "P-3", "Arbeit", "20", "100,5G"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->values.back(), "40.20");
}

TEST_F(ProductRecordLists, ATotalPriceWithTheQuantityZeroIsRefused) {
  // "kg" and "" have no leading number and count as zero, which would make the total a division by
  // zero.
  for (const char* quantity : {"0 kg", "kg", ""}) {
    EXPECT_FALSE(Compose({quantity, "P-1", "Mehl", "10", "10g"})) << quantity;
    EXPECT_FALSE(refusal_.empty());
  }
  EXPECT_TRUE(Compose({"0 kg", "P-1", "Mehl", "10", "10"})) << "a unit price needs no quantity";
}

TEST_F(ProductRecordLists, OnlyConfiguredColumnsTakePartAndValuesStayBesideThem) {
  Config().ODBCPRID = "";
  Config().ODBCPRMWST = "";
  // Of two names the second takes the unit. The emptied settings drop their values along with
  // their columns, so both lists stay the same length.
  Config().ODBCPRSTUECK = "MENGE, EINHEIT";
  auto r = Compose({"4 kg", "P-1", "Mehl", "10", "2"});
  ASSERT_TRUE(r);
  EXPECT_EQ(r->columns, (Strings{"EINHEIT", "ARTNR", "BEZEICHNUNG", "PREIS"}));
  EXPECT_EQ(r->values, (Strings{"kg", "P-1", "Mehl", "2"}));
}

class ProductRecordSave : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // A skip in the base SetUp ends only that function, so this one has to stop by itself before
    // it touches the tables.
    if (IsSkipped()) return;
    CreateStartTables();
    ConfigureStartProfile();
  }
};

TEST_P(ProductRecordSave, TheComposedRecordIsStoredAsTyped) {
  std::string refusal;
  auto r = ComposeProductRecord({"4 kg", "M-400", "Mehl glatt", "10", "10g"}, refusal);
  ASSERT_TRUE(r);
  // The composed ID is empty; the key handed back is 4, the next after the three start products.
  EXPECT_EQ(SaveProductToDatabase(r->columns, r->values).key, 4);
  auto rows = Rows("SELECT ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST FROM PRODUKTE WHERE ID=4");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], "M-400");
  EXPECT_EQ(rows[0][2], "kg");
  // Compared as numbers, because the engines may write the same value with different decimals.
  EXPECT_DOUBLE_EQ(std::stod(rows[0][3]), 2.5);
  EXPECT_DOUBLE_EQ(std::stod(rows[0][4]), 10);

}

INSTANTIATE_TEST_SUITE_P(Engines, ProductRecordSave, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         test::EngineName);

}  // namespace
}  // namespace kalvo
