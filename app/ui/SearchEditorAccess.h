#pragma once
// What the searches and the selection list need of the document editor: the cell being edited,
// the selected grid row, and how editing goes on after a single product was taken.
#include <optional>
#include <string>

namespace kalvo {

class CKentoDlg;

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
EditedCell EditedOrLastCell(CKentoDlg& dlg);
// The cell being edited right now only (cell code not 0).
EditedCell OpenCell(CKentoDlg& dlg);
// The selected row of the item grid; nullopt when none is selected.
std::optional<GridRowTexts> SelectedGridRowTexts(CKentoDlg& dlg);
// After a single hit was put into the grid by Enter in the number cell: `cmd::CellDown` and a
// Tab to the cell editor (both posted), so editing goes on below.
void ContinueBelowTakenProduct(CKentoDlg& dlg);

}  // namespace kalvo
