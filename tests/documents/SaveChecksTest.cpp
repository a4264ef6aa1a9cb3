// Values a save would store out of range are refused, with the column named, before anything
// is written.
#include <gtest/gtest.h>

#include <functional>

#include "documents/SaveChecks.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using SaveChecks = test::KalvoTest;

EditorSaveValues Invoice() {
  EditorSaveValues v;
  v.type = 0;
  v.name1 = "Huber";
  v.customerNumber = 3;
  v.discount = "5";
  v.skonto = "2";
  v.paymentMethod = 0;
  v.paymentTerm = "14";
  v.dispatch = 1;
  v.finalAmount = 100.0;
  return v;
}

std::vector<ItemLine> Rows(const std::string& quantity = "2 Stk", const std::string& vat = "20",
                           const std::string& price = "10,00") {
  return {TypedItemLine(quantity, "P1", "Beratung", vat, price, "20,00", "")};
}

TEST_F(SaveChecks, WhatTheTablesCannotKeepIsRefusedByColumn) {
  struct Case {
    const char* label;
    std::function<void(EditorSaveValues&)> change;
    std::vector<ItemLine> rows;
    const char* column;  // empty: accepted
  };
  const std::string nines(5000, '9');
  const std::vector<Case> cases = {
      {"as typed", [](EditorSaveValues&) {}, Rows(), ""},
      {"skonto -1e308", [](EditorSaveValues& v) { v.skonto = "-1e308"; }, Rows(), "SKONTO"},
      {"skonto 1e999", [](EditorSaveValues& v) { v.skonto = "1e999"; }, Rows(), "SKONTO"},
      {"skonto 100", [](EditorSaveValues& v) { v.skonto = "100"; }, Rows(), ""},
      {"discount 150", [](EditorSaveValues& v) { v.discount = "150"; }, Rows(), "RABATT"},
      {"payment method 999999", [](EditorSaveValues& v) { v.paymentMethod = 999999; }, Rows(),
       "BEZAHLTU"},
      {"payment method 11", [](EditorSaveValues& v) { v.paymentMethod = 11; }, Rows(), ""},
      {"payment method 77", [](EditorSaveValues& v) { v.paymentMethod = 77; }, Rows(), ""},
      {"no payment method chosen", [](EditorSaveValues& v) { v.paymentMethod = -1; }, Rows(), ""},
      {"payment method -2", [](EditorSaveValues& v) { v.paymentMethod = -2; }, Rows(), "BEZAHLTU"},
      {"no dispatch chosen", [](EditorSaveValues& v) { v.dispatch = -1; }, Rows(), ""},
      {"dispatch 77777", [](EditorSaveValues& v) { v.dispatch = 77777; }, Rows(), "VERSAND"},
      {"dispatch 8", [](EditorSaveValues& v) { v.dispatch = 8; }, Rows(), ""},
      {"payment term -5", [](EditorSaveValues& v) { v.paymentTerm = "-5"; }, Rows(), "ZAHLUNGZ"},
      {"validity of an offer -1",
       [](EditorSaveValues& v) {
         v.type = 6;
         v.validity = "-1";
       },
       Rows(), "GUELTIG"},
      {"customer 4294967299", [](EditorSaveValues& v) { v.customerNumber = 4294967299LL; }, Rows(),
       "KUNDENNR"},
      {"final amount 1e20", [](EditorSaveValues& v) { v.finalAmount = 1e20; }, Rows(), "EBETRAG"},
      {"quantity of 5000 nines", [](EditorSaveValues&) {}, Rows(nines), "MENGE (Zeile 1)"},
      {"quantity 1e16", [](EditorSaveValues&) {}, Rows("1e16"), "MENGE (Zeile 1)"},
      {"VAT rate 150", [](EditorSaveValues&) {}, Rows("1", "150"), "MWST (Zeile 1)"},
      {"price inf", [](EditorSaveValues&) {}, Rows("1", "20", "inf"), "PREIS (Zeile 1)"},
      {"negative quantity of a credit", [](EditorSaveValues&) {}, Rows("-2"), ""},
      // A letter keeps its payment method with 7700 added; its conditions are no item values.
      {"letter",
       [](EditorSaveValues& v) {
         v.type = 8;
         v.paymentMethod = 3;
         v.skonto = "-1e308";
       },
       {}, ""},
      {"letter with payment method 999999",
       [](EditorSaveValues& v) {
         v.type = 8;
         v.paymentMethod = 999999;
       },
       {}, "BEZAHLTU"},
      // A manual dunning letter's term holds an invoice date.
      {"manual dunning",
       [](EditorSaveValues& v) {
         v.type = 15;
         v.paymentTerm = "20260301";
         v.skonto = "-2";
       },
       Rows(), ""},
  };
  for (const Case& c : cases) {
    EditorSaveValues v = Invoice();
    c.change(v);
    std::optional<std::string> refused = CheckSaveValues(v, BuildSaveHeader(v), c.rows);
    if (*c.column == '\0') {
      EXPECT_FALSE(refused) << c.label << ": " << refused.value_or("");
      continue;
    }
    ASSERT_TRUE(refused) << c.label;
    EXPECT_EQ(refused->rfind("Das Dokument wurde nicht gespeichert: ", 0), 0u) << *refused;
    EXPECT_NE(refused->find(std::string(" für ") + c.column + " liegt"), std::string::npos)
        << c.label << ": " << *refused;
    EXPECT_LT(refused->size(), 300u) << "a value of thousands of digits is cut in the message";
  }
}

}  // namespace
}  // namespace kalvo
