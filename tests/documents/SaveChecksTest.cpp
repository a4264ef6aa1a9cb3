// Values a save would store out of range are refused, with the column named, before anything
// is written.
#include <gtest/gtest.h>

#include <functional>

#include "documents/SaveChecks.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using SaveChecks = test::KalvoTest;

// Each value lies inside its range, so a refusal in a case comes from the one thing that case
// changes.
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

// The defaults pass the checks as well. Each case replaces only the arguments it is about, and the
// single row is why item refusals name "Zeile 1".
std::vector<ItemLine> Rows(const std::string& quantity = "2 Stk", const std::string& vat = "20",
                           const std::string& price = "10,00") {
  return {TypedItemLine(quantity, "P1", "Beratung", vat, price, "20,00", "")};
}

TEST_F(SaveChecks, WhatTheTablesCannotKeepIsRefusedByColumn) {
  // A case changes the header through the function and the items through rows. The payment method
  // has values outside the plain range that still pass: -1 for none chosen, and 77. The
  // neighbouring -2 is refused, so the exceptions are single values and not a wider range.
  struct Case {
    const char* label;
    std::function<void(EditorHeader&)> change;
    std::vector<ItemLine> rows;
    const char* column;  // empty: accepted
  };
  // Far more digits than a double can hold, so reading it overflows. It also makes the refused
  // value long enough to test the shortening in the message.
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
         // The type has to change along with the value, as the validity is checked for an offer.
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
         // Stored with 7700 added, the 3 becomes 7703, far above the limit of 11 for an invoice,
         // and must pass. The skonto of -1e308 is refused on an invoice and ignored here.
         v.record.DOCTYPE = 8;
         v.record.BEZAHLTU = 3;
         v.skonto = "-1e308";
       },
       {}, ""},
      {"letter with payment method 999999",
       [](EditorHeader& v) {
         // The allowance for letters isn't open-ended: a payment method outside the known values
         // is still refused.
         v.record.DOCTYPE = 8;
         v.record.BEZAHLTU = 999999;
       },
       {}, "BEZAHLTU"},
      // A manual dunning letter's term holds an invoice date.
      {"manual dunning",
       [](EditorHeader& v) {
         // As a number of days 20260301 would be far above the 730 allowed elsewhere, so this type
         // must skip the check of the term. Its negative skonto passes too.
         v.record.DOCTYPE = 15;
         v.paymentTerm = "20260301";
         v.skonto = "-2";
       },
       Rows(), ""},
  };
  for (const Case& c : cases) {
    EditorHeader v = Invoice();
    c.change(v);
    // StoredHeader is built after the change, so the check sees the header as typed and the form
    // to be stored with the same values.
    std::optional<std::string> refused = CheckSaveValues(v, StoredHeader(v), c.rows);
    if (*c.column == '\0') {
      EXPECT_FALSE(refused) << c.label << ": " << refused.value_or("");
      continue;
    }
    ASSERT_TRUE(refused) << c.label;
    EXPECT_EQ(refused->rfind("Das Dokument wurde nicht gespeichert: ", 0), 0u) << *refused;
    // The words on both sides make the test match the whole column name, so EBETRAG can't be
    // satisfied by a message about SEBETRAG.
    EXPECT_NE(refused->find(std::string(" für ") + c.column + " liegt"), std::string::npos)
        << c.label << ": " << *refused;
    EXPECT_LT(refused->size(), 300u) << "a value of thousands of digits is cut in the message";
  }
}

// Every value out of range at once: each fix brings up the next column, in a fixed order, and the
// message is always the same text.
TEST_F(SaveChecks, TheFirstValueOutOfRangeIsReportedInTheCheckedOrder) {
  // Many of the values lie just past a limit: 731 against 730, 10000 against 9999, 9 against 8 and
  // 12 against 11. That pins the limits as well as the order. The skonto is typed with a decimal
  // comma and must be read as 100.5, not as 100, which would pass.
  EditorHeader v = Invoice();
  v.record.DOCTYPE = 6;  // an offer: its validity is checked too
  v.customerNumber = -1;
  v.discount = "150";
  v.skonto = "100,5";
  v.paymentTerm = "731";
  v.validity = "10000";
  v.record.VERSAND = 9;
  v.record.EBETRAG = 2e13;
  v.record.SEBETRAG = -2e13;
  v.record.BEZAHLTU = 12;
  // No fix touches the rows, so the VAT rate is what remains at the end. This shows that the items
  // are checked after the whole header.
  const std::vector<ItemLine> rows = Rows("1", "150");
  // The order here must be the order of the checks. If a fix came too early, the earlier column
  // would be reported twice and its own never.
  void (*const fixes[])(EditorHeader&) = {
      [](EditorHeader& e) { e.customerNumber = 3; },
      [](EditorHeader& e) { e.discount = "5"; },
      [](EditorHeader& e) { e.skonto = "2"; },
      [](EditorHeader& e) { e.paymentTerm = "14"; },
      [](EditorHeader& e) { e.validity = "30"; },
      [](EditorHeader& e) { e.record.VERSAND = 1; },
      [](EditorHeader& e) { e.record.EBETRAG = 100; },
      [](EditorHeader& e) { e.record.SEBETRAG = 2; },
      [](EditorHeader& e) { e.record.BEZAHLTU = 1; },
  };
  std::vector<std::string> refusals;
  for (auto fix : fixes) {
    // Checking before fixing ties each refusal to the fix at the same index. Nine fixes and the
    // check after the loop give the ten messages expected below.
    refusals.push_back(CheckSaveValues(v, StoredHeader(v), rows).value_or(""));
    fix(v);
  }
  refusals.push_back(CheckSaveValues(v, StoredHeader(v), rows).value_or(""));
  // The value appears as typed for text fields, "100,5" with its comma. Amounts are written out in
  // full digits, 2e13 as 20000000000000, without an exponent.
  auto refusal = [](const char* value, const char* column, const char* range) {
    return std::string("Das Dokument wurde nicht gespeichert: Der Wert '") + value + "' für " + column +
           " liegt außerhalb des zulässigen Bereichs von " + range + "!";
  };
  EXPECT_EQ(refusals, (std::vector<std::string>{
                          refusal("-1", "KUNDENNR", "0 bis 2147483647"),
                          refusal("150", "RABATT", "-100 bis 100"),
                          refusal("100,5", "SKONTO", "0 bis 100"),
                          refusal("731", "ZAHLUNGZ", "0 bis 730"),
                          refusal("10000", "GUELTIG", "0 bis 9999"),
                          refusal("9", "VERSAND", "-1 bis 8"),
                          refusal("20000000000000", "EBETRAG", "-10000000000000 bis 10000000000000"),
                          refusal("-20000000000000", "SEBETRAG", "-10000000000000 bis 10000000000000"),
                          refusal("12", "BEZAHLTU", "0 bis 11"),
                          refusal("150", "MWST (Zeile 1)", "0 bis 100"),
                      }));
}

}  // namespace
}  // namespace kalvo
