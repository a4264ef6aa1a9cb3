#pragma once
// What the searches and the product save read of the item grid: the cell being edited and the
// selected row.
#include <optional>
#include <string>

namespace kalvo {

class ItemGridPart;

// The grid cell of the in-place editor: its column (0 none, 2 product number, 3 description,
// ...) and the text of its editor.
struct EditedCell {
  int column = 0;
  std::string text;
};

// Columns 1 to 5 of the selected grid row.
struct GridRowTexts {
  std::string quantity, number, description, vat, price;
};

// The cell being edited, or the one edited last when none is.
EditedCell EditedOrLastCell(const ItemGridPart& grid);
// The cell being edited right now only (cell code not 0).
EditedCell OpenCell(const ItemGridPart& grid);
// The selected row of the item grid; nullopt when none is selected.
std::optional<GridRowTexts> SelectedGridRowTexts(const ItemGridPart& grid);

}  // namespace kalvo
