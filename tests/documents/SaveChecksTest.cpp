// Values a save would store out of range are refused, with the column named, before anything
// is written.
#include <gtest/gtest.h>

#include <functional>

#include "documents/SaveChecks.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using SaveChecks = test::KalvoTest;

EditorHeader Invoice() {
  EditorHeader v;
  v.record.DOCTYPE = 0;
  v.record.NAME1 = "Huber";
  v.customerNumber = 3;
  v.discount = "5";
  v.skonto = "2";
  v.record.BEZAHLTU = 0;
  v.paymentTerm = "14";
  v.record.VERSAND = 1;
  v.record.EBETRAG = 100.0;
  return v;
}

std::vector<ItemLine> Rows(const std::string& quantity = "2 Stk", const std::string& vat = "20",
                           const std::string& price = "10,00") {
  return {TypedItemLine(quantity, "P1", "Beratung", vat, price, "20,00", "")};
}

TEST_F(SaveChecks, WhatTheTablesCannotKeepIsRefusedByColumn) {
  struct Case {
    const char* label;
    std::function<void(EditorHeader&)> change;
    std::vector<ItemLine> rows;
    const char* column;  // empty: accepted
  };
  const std::string nines(5000, '9');
  const std::vector<Case> cases = {
      {"as typed", [](EditorHeader&) {}, Rows(), ""},
      {"skonto -1e308", [](EditorHeader& v) { v.skonto = "-1e308"; }, Rows(), "SKONTO"},
      {"skonto 1e999", [](EditorHeader& v) { v.skonto = "1e999"; }, Rows(), "SKONTO"},
      {"skonto 100", [](EditorHeader& v) { v.skonto = "100"; }, Rows(), ""},
      {"discount 150", [](EditorHeader& v) { v.discount = "150"; }, Rows(), "RABATT"},
      {"payment method 999999", [](EditorHeader& v) { v.record.BEZAHLTU = 999999; }, Rows(),
       "BEZAHLTU"},
      {"payment method 11", [](EditorHeader& v) { v.record.BEZAHLTU = 11; }, Rows(), ""},
      {"payment method 77", [](EditorHeader& v) { v.record.BEZAHLTU = 77; }, Rows(), ""},
      {"no payment method chosen", [](EditorHeader& v) { v.record.BEZAHLTU = -1; }, Rows(), ""},
      {"payment method -2", [](EditorHeader& v) { v.record.BEZAHLTU = -2; }, Rows(), "BEZAHLTU"},
      {"no dispatch chosen", [](EditorHeader& v) { v.record.VERSAND = -1; }, Rows(), ""},
      {"dispatch 77777", [](EditorHeader& v) { v.record.VERSAND = 77777; }, Rows(), "VERSAND"},
      {"dispatch 8", [](EditorHeader& v) { v.record.VERSAND = 8; }, Rows(), ""},
      {"payment term -5", [](EditorHeader& v) { v.paymentTerm = "-5"; }, Rows(), "ZAHLUNGZ"},
      {"validity of an offer -1",
       [](EditorHeader& v) {
         v.record.DOCTYPE = 6;
         v.validity = "-1";
       },
       Rows(), "GUELTIG"},
      {"customer 4294967299", [](EditorHeader& v) { v.customerNumber = 4294967299LL; }, Rows(),
       "KUNDENNR"},
      {"final amount 1e20", [](EditorHeader& v) { v.record.EBETRAG = 1e20; }, Rows(), "EBETRAG"},
      {"quantity of 5000 nines", [](EditorHeader&) {}, Rows(nines), "MENGE (Zeile 1)"},
      {"quantity 1e16", [](EditorHeader&) {}, Rows("1e16"), "MENGE (Zeile 1)"},
      {"VAT rate 150", [](EditorHeader&) {}, Rows("1", "150"), "MWST (Zeile 1)"},
      {"price inf", [](EditorHeader&) {}, Rows("1", "20", "inf"), "PREIS (Zeile 1)"},
      {"negative quantity of a credit", [](EditorHeader&) {}, Rows("-2"), ""},
      // A letter keeps its payment method with 7700 added; its conditions are no item values.
      {"letter",
       [](EditorHeader& v) {
         v.record.DOCTYPE = 8;
         v.record.BEZAHLTU = 3;
         v.skonto = "-1e308";
       },
       {}, ""},
      {"letter with payment method 999999",
       [](EditorHeader& v) {
         v.record.DOCTYPE = 8;
         v.record.BEZAHLTU = 999999;
       },
       {}, "BEZAHLTU"},
      // A manual dunning letter's term holds an invoice date.
      {"manual dunning",
       [](EditorHeader& v) {
         v.record.DOCTYPE = 15;
         v.paymentTerm = "20260301";
         v.skonto = "-2";
       },
       Rows(), ""},
  };
  for (const Case& c : cases) {
    EditorHeader v = Invoice();
    c.change(v);
    std::optional<std::string> refused = CheckSaveValues(v, StoredHeader(v), c.rows);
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
