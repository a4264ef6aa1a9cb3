/*
 * Checks what is taken over when a product is picked from the search results. Row() appends one
 * product to the shared result lists, and PickProductRow reads it back by index and brings
 * quantity, price, scale and VAT into their final form.
 */
#include "core/config/ConfigValues.h"
#include "data/ProductPick.h"
#include "data/ResultLists.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using test::KalvoTest;

class ProductPickRow : public KalvoTest {
 protected:
  // One product result row: STUECK, STAFFEL, KURZBEZ, BEZ, MWST, PREIS.
  void Row(const std::string& stueck, const std::string& staffel, const std::string& mwst,
           const std::string& preis) {
    ProductResultLists& r = ProductResultColumns();
    r[ProductResult::ID].push_back("7");
    r[ProductResult::STUECK].push_back(stueck);
    r[ProductResult::STAFFEL].push_back(staffel);
    r[ProductResult::KURZBEZ].push_back("P-7");
    r[ProductResult::BEZ].push_back("Ding");
    r[ProductResult::MWST].push_back(mwst);
    r[ProductResult::PREIS].push_back(preis);
  }
};

TEST_F(ProductPickRow, QuantityPriceScaleAndVat) {
  // Stands in where the row has no VAT of its own, as in the case "no unit".
  Config().STANDARDMWST = "20";
  struct Case {
    const char* name;
    std::string stueck, staffel, mwst, preis;
    bool complete;
    std::string quantity, price, scale, vat;
  };
  // A unit without a number gets the quantity 1, and 4.125 is rounded to 4.13. A completed scale
  // without a step for 1 gets one from the price, "1=12.5", and is sorted by number, so 5 comes
  // before 10. With complete false the scale stays as stored.
  const Case cases[] = {
      {"unit word alone", "Stk", "", "10", "12.50", true, "1 Stk", "12.5", "", "10"},
      {"no unit", "", "", "", "3", true, "1", "3", "", "20"},
      {"number and unit", "2,5 kg", "", "10", "4.125", true, "2.5 kg", "4.13", "", "10"},
      {"scale gets its first step, sorted", "Stk", "10=11;5=12", "10", "12.5", true, "1 Stk",
       "12.5", "1=12.5;5=12;10=11", "10"},
      {"a scale from 1= is only sorted", "Stk", "1=13;10=11;5=12", "10", "13", true, "1 Stk", "13",
       "1=13;5=12;10=11", "10"},
      {"taken as found by Enter", "Stk", "10=11;5=12", "10", "12.5", false, "1 Stk", "12.5",
       "10=11;5=12", "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Row() appends, so without this index 0 would still be the first case's product.
    ClearProductResultLists();
    Row(c.stueck, c.staffel, c.mwst, c.preis);
    ProductPick p = PickProductRow(0, c.complete);
    EXPECT_EQ(p.quantity, c.quantity);
    EXPECT_EQ(p.price, c.price);
    EXPECT_EQ(p.priceScale, c.scale);
    EXPECT_EQ(p.vat, c.vat);
    EXPECT_EQ(p.number, "P-7");
    EXPECT_EQ(p.description, "Ding");
  }
}

TEST_F(ProductPickRow, TheCorrectionFactorDividesTheRoundedPrice) {
  // Rounding comes first: 13.004 becomes 13.00, and divided by 2 that gives 6.5.
  Config().ODBCPRKORRPREIS = 2;
  Row("Stk", "", "10", "13.004");
  EXPECT_EQ(PickProductRow(0, true).price, "6.5") << "13.00 halved, trailing zero dropped";
  EXPECT_EQ(PickProductRow(5, true).number, "") << "a row beyond the results is empty";
}

}  // namespace
}  // namespace kalvo
