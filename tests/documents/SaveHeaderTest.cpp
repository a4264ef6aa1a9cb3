// What a save stores per document type, the payment-term rule and the log text.
#include <gtest/gtest.h>

#include "documents/SaveHeader.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

using SaveHeader = test::KalvoTest;

// Fills each field whose treatment by a save depends on the document type with a non-empty value.
// A field that a type drops or replaces therefore shows up as a difference from these values. The
// number-like texts use a decimal point.
EditorHeader Values(int type) {
  EditorHeader v;
  v.record.DOCTYPE = type;
  v.record.NAME1 = "Huber";
  v.subject = "Betreff";
  v.discount = "5.5";
  v.skonto = "2";
  v.record.BEZAHLTU = 3;
  v.paymentTerm = "14";
  v.record.VERSAND = 1;
  v.validity = "30";
  v.record.ZEICHEN1 = 20.0;
  v.record.EBETRAG = 117.6;
  v.record.SEBETRAG = 2.4;
  v.record.BEZAM = 20260314;
  return v;
}

// The first three rows have their payment and dispatch codes replaced and their amounts, validity,
// paid date and term zeroed, whatever the editor held. The other rows pass 3 and 1 through, and of
// these only 6 and 9 keep the validity of 30. Type 4 alone among the first three also loses the
// subject.
TEST_F(SaveHeader, CodesAndAmountsPerType) {
  struct Case {
    int type, payment, dispatch;
    const char* remark;
    double amount, skontoAmount;
    int validity, paid, term;
  } cases[] = {
      {4, 9999, 4, "", 0, 0, 0, 0, 0},
      {5, 8888, 3, "Betreff", 0, 0, 0, 0, 0},
      {8, 7703, 1, "Betreff", 0, 0, 0, 0, 0},
      {0, 3, 1, "", 117.6, 2.4, 0, 20260314, 14},
      {6, 3, 1, "", 117.6, 2.4, 30, 20260314, 14},
      {9, 3, 1, "", 117.6, 2.4, 30, 20260314, 14},
      {7, 3, 1, "", 117.6, 2.4, 0, 20260314, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    DocumentHeaderValues h = StoredHeader(Values(c.type));
    EXPECT_EQ(h.DOCTYPE, c.type);
    EXPECT_EQ(h.BEZAHLTU, c.payment);
    EXPECT_EQ(h.VERSAND, c.dispatch);
    EXPECT_EQ(h.AMERKUNG, c.remark);
    EXPECT_DOUBLE_EQ(h.EBETRAG, c.amount);
    EXPECT_DOUBLE_EQ(h.SEBETRAG, c.skontoAmount);
    EXPECT_EQ(h.GUELTIG, c.validity);
    EXPECT_EQ(h.BEZAM, c.paid);
    EXPECT_EQ(h.ZAHLUNGZ, c.term);
    EXPECT_EQ(h.NAME1, "Huber");
  }
  EditorHeader receipt = Values(13);
  // For type 13 the subject is read as the amount: "45,90" with a decimal comma becomes 45.9 and
  // replaces the 117.6 from Values, and the remark stays empty.
  receipt.subject = "45,90";
  DocumentHeaderValues h = StoredHeader(receipt);
  EXPECT_EQ(h.BEZAHLTU, 2);
  EXPECT_DOUBLE_EQ(h.EBETRAG, 45.9);
  EXPECT_EQ(h.AMERKUNG, "");
  EXPECT_DOUBLE_EQ(StoredHeader(Values(0)).RABATT, 5.5);
  EXPECT_DOUBLE_EQ(StoredHeader(Values(0)).ZEICHEN1, 20.0);
}

// The limit is inclusive: 730 days pass unchanged and 731 turns into "0". Type 15 must be exempt,
// because 20260110 read as a number of days would be far beyond the limit.
TEST_F(SaveHeader, PaymentTermBeyondTwoYearsBecomesZero) {
  EXPECT_EQ(ApplyPaymentTermRule(0, "731"), "0");
  EXPECT_EQ(ApplyPaymentTermRule(0, "730"), "730");
  EXPECT_EQ(ApplyPaymentTermRule(6, "9999"), "0");
  EXPECT_EQ(ApplyPaymentTermRule(15, "20260110"), "20260110") << "a reminder's field holds a date";
}

TEST_F(SaveHeader, LogTextNamesTheFirstFilledLine) {
  EXPECT_EQ(SavedLogText(0, "Huber", "x", "y"), "Rechnung an 'Huber' wurde gespeichert");
  EXPECT_EQ(SavedLogText(6, "", "", "Maier"), "Angebot an 'Maier' wurde gespeichert");
}

}  // namespace
}  // namespace kalvo
