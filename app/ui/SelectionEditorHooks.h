#pragma once
// What the searches and the selection list need of the document editor: putting a product into
// the item grid and the cell being edited. Each step is the editor's own routine; tests may wrap
// one to watch it.
#include <functional>
#include <optional>
#include <string>

#include "app/ui/ItemGridPart.h"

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

struct SelectionEditorSteps {
  // CKentoDlg::PutSelectionIntoGrid.
  std::function<void(CKentoDlg&, const GridProduct&)> putSelectionIntoGrid;
  // After a single hit was put into the grid by Enter in the number cell: command 40149 and a
  // Tab to the cell editor (both posted), so editing goes on below.
  std::function<void(CKentoDlg&)> afterSingleProductTaken;
};

// The cell being edited, or the one edited last when none is (CKentoDlg::GetCellEditText).
EditedCell EditedOrLastCell(CKentoDlg& dlg);
// The cell being edited right now only (cell code not 0).
EditedCell OpenCell(CKentoDlg& dlg);
// The selected row of the item grid; nullopt when none is selected.
std::optional<GridRowTexts> SelectedGridRowTexts(CKentoDlg& dlg);

// The installed steps; every member is set.
SelectionEditorSteps& SelectionEditorHooks();
// Puts the editor's own steps back (also done by every global reset).
void ResetSelectionEditorHooks();

}  // namespace kalvo
