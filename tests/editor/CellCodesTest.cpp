#include <gtest/gtest.h>

#include "app/editor/CellCodes.h"
#include "core/config/ConfigValues.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {
class CellCodesTest : public test::KalvoTest {};
}  // namespace

TEST_F(CellCodesTest, CodesAndTheirParts) {
  EXPECT_EQ(MakeCellCode(0, 1), 2);
  EXPECT_EQ(MakeCellCode(3, 5), 36);
  int row = -1, column = -1;
  SplitCellCode(2, row, column);
  EXPECT_EQ(row, 0);
  EXPECT_EQ(column, 1);
  SplitCellCode(36, row, column);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(column, 5);
}

TEST_F(CellCodesTest, NextAndPreviousWalkColumnsOneToFive) {
  struct Case {
    int code, next, prev;
  } cases[] = {
      {15, 16, 14},  // row 1, column 4
      {16, 22, 15},  // column 5: on to column 1 of row 2
      {22, 23, 16},  // row 2, column 1: back to column 5 of row 1
      {2, 3, 2},     // row 0, column 1 stays
      {32, 33, 26},  // Alt+Left in column 1 of row 3 goes to column 5 of row 2
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextCellCode(c.code), c.next) << c.code;
    EXPECT_EQ(PrevCellCode(c.code), c.prev) << c.code;
  }
}

TEST_F(CellCodesTest, HiddenColumnsAreSkippedOnItemDocumentsOnly) {
  EXPECT_EQ(VisibleEditColumn(2, 0), 2);
  Config().PRODUKTNUMMER = 0;
  Config().MWSTEDITIERBAR = 0;
  EXPECT_EQ(VisibleEditColumn(2, 0), 3);
  EXPECT_EQ(VisibleEditColumn(4, 6), 5);
  EXPECT_EQ(VisibleEditColumn(4, 15), 5);
  EXPECT_EQ(VisibleEditColumn(2, 1), 2) << "a dunning letter shows the invoice number";
  EXPECT_EQ(VisibleEditColumn(4, 12), 4);
}
