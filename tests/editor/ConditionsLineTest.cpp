/*
 * Checks the one-line summary of a document's conditions. Each test starts from the values of
 * Invoice, changes the type or some fields and compares the line BuildConditionsLine makes of
 * them, in full or by its payment term.
 */
#include <gtest/gtest.h>

#include "app/editor/ConditionsLine.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {
class ConditionsLineTest : public test::KalvoTest {};

// The zero discount is there on purpose: it leaves the Rab. part out of the line, while the Skonto
// of 2 is shown as 2.00%.
EditorConditionValues Invoice() {
  EditorConditionValues c;
  c.documentType = 0;
  c.itemRowLines = 3;
  c.discount = "0";
  c.skonto = "2";
  c.paymentMethod = 0;
  c.paymentTerm = "14";
  c.dispatchWay = 1;
  return c;
}
}  // namespace

TEST_F(ConditionsLineTest, InvoiceLine) {
  EXPECT_EQ(BuildConditionsLine(Invoice()),
            "Kond.: (Z:3); Sko.: 2.00%; Bez.: Geldinst. m; Ziel: 14; Post");
}

// The line shows the term a save would store: more than two years is 0, except where a manual
// dunning letter keeps the invoice date there.
TEST_F(ConditionsLineTest, TermAsTheSaveStoresIt) {
  // 730 days is the last term that is kept, and 731 already shows 0. The semicolon in the searched
  // text makes the match cover the whole number.
  struct Case {
    int type;
    const char* term;
    const char* shown;
  } cases[] = {{0, "20261216", " Ziel: 0;"}, {0, "730", " Ziel: 730;"}, {6, "731", " Ziel: 0;"},
               {15, "20261216", " Ziel: 20261216;"}};
  for (const Case& k : cases) {
    EditorConditionValues c = Invoice();
    c.documentType = k.type;
    c.paymentTerm = k.term;
    EXPECT_NE(BuildConditionsLine(c).find(k.shown), std::string::npos)
        << k.type << " " << k.term << ": " << BuildConditionsLine(c);
  }
}

TEST_F(ConditionsLineTest, PartsByType) {
  EditorConditionValues c = Invoice();
  c.discount = "5,5";
  c.vatId = "ATU";
  c.reference = "Auftrag 4711";
  c.validity = "30";
  c.dispatchWay = 2;
  // The same values are used for each type, so a missing part comes from the type and not from an
  // empty field. The reference is cut to five characters and two dots, and the short ATU gets the
  // dots as well. Where no conditions apply, even the "Kond.:" goes.
  struct Case {
    int type;
    const char* line;
  } cases[] = {
      {0, "Kond.: (Z:3); Rab.: 5.50%; Sko.: 2.00%; Bez.: Geldinst. m; Ziel: 14; UID: ATU..; Ref: "
          "Auftr..; Posvar"},
      {6, "Kond.: (Z:3); Rab.: 5.50%; Sko.: 2.00%; Bez.: Geldinst. m; Ziel: 14; UID: ATU..; Ref: "
          "Auftr..; Gültig: 30; Posvar"},
      {1, "Kond.: (Z:3); Bez.: Geldinst. m; UID: ATU..; Ref: Auftr..; Posvar"},
      {7, "Kond.: (Z:3); UID: ATU..; Ref: Auftr..; Posvar"},
      {8, "Kond.: Posvar"},
      {4, ""},
      {5, ""},
      {10, ""},
      {13, ""},
      {3, ""},
  };
  for (const Case& k : cases) {
    c.documentType = k.type;
    EXPECT_EQ(BuildConditionsLine(c), k.line) << k.type;
  }
}
