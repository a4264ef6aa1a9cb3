#pragma once
// Item-grid cells are addressed by one number: row x 10 + column + 1 (row from 0), 0 for none.
// The editable columns are 1 (quantity) to 5 (unit price).
namespace kalvo {

int MakeCellCode(int row, int column);
void SplitCellCode(int code, int& row, int& column);
// Column + 1 in the same row; after column 5 the first column of the next row. The row count
// is the caller's concern.
int NextCellCode(int code);
// Column - 1; from column 1 column 5 of the row above; row 0, column 1 stays.
int PrevCellCode(int code);

// The column an edit lands on for an item document: the product number (2) and the VAT rate
// (4) are skipped while the configuration hides them. Dunning letters edit every column.
int VisibleEditColumn(int column, int documentType);

}  // namespace kalvo
