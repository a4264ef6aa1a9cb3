/*
 * Reads texts out of the item grid for the product commands: the cell being edited, the one edited
 * last, or the cells of the selected row.
 */
#include "app/ui/search/SearchEditorAccess.h"

#include "app/ui/itemgrid/ItemGridPart.h"

namespace kalvo {
namespace {

EditedCell CellText(const ItemGridPart& grid, int code) {
  EditedCell cell;
  // Code 0 stands for no cell; the caller then gets a default EditedCell.
  if (code == 0) return cell;
  ItemGridPart::EditText edit = grid.GetCellEditText(code);
  cell.column = edit.column;
  cell.text = edit.text;
  return cell;
}

}  // namespace

EditedCell EditedOrLastCell(const ItemGridPart& grid) {
  return CellText(grid, grid.CurrentCell() != 0 ? grid.CurrentCell() : grid.LastEditedCell());
}

EditedCell OpenCell(const ItemGridPart& grid) { return CellText(grid, grid.CurrentCell()); }

std::optional<GridRowTexts> SelectedGridRowTexts(const ItemGridPart& grid) {
  int row = grid.SelectedRow();
  // A negative row means that no row is selected.
  if (row < 0) return std::nullopt;
  return GridRowTexts{grid.CellText(row, 1), grid.CellText(row, 2), grid.CellText(row, 3),
                      grid.CellText(row, 4), grid.CellText(row, 5)};
}

}  // namespace kalvo
