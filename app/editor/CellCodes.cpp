/*
 * Converts grid positions to single cell numbers and back, steps through the editable columns and
 * moves an edit off hidden ones.
 */
#include "app/editor/CellCodes.h"

#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"

namespace kalvo {

// Row 2, column 3 gives 24; a column above 9 would run into the next row.
int MakeCellCode(int row, int column) { return row * 10 + column + 1; }

void SplitCellCode(int code, int& row, int& column) {
  // 24 gives 23 / 10 = row 2 and remainder 3; code 0 gives column -1.
  row = (code - 1) / 10;
  column = (code - 1) % 10;
}

int NextCellCode(int code) {
  int row, column;
  SplitCellCode(code, row, column);
  if (column >= 5) return MakeCellCode(row + 1, 1);
  return MakeCellCode(row, column + 1);
}

int PrevCellCode(int code) {
  int row, column;
  SplitCellCode(code, row, column);
  if (column <= 1) return row == 0 ? MakeCellCode(0, 1) : MakeCellCode(row - 1, 5);
  return MakeCellCode(row, column - 1);
}

int VisibleEditColumn(int column, int documentType) {
  if (IsDunningLetterType(documentType)) return column;
  if (column == 2 && Config().PRODUKTNUMMER == 0) return 3;
  if (column == 4 && Config().MWSTEDITIERBAR == 0) return 5;
  return column;
}

}  // namespace kalvo
