#include <gtest/gtest.h>

#include "app/editor/ConditionsLine.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {
class ConditionsLineTest : public test::KalvoTest {};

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

TEST_F(ConditionsLineTest, PartsByType) {
  EditorConditionValues c = Invoice();
  c.discount = "5,5";
  c.vatId = "ATU";
  c.reference = "Auftrag 4711";
  c.validity = "30";
  c.dispatchWay = 2;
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
