/*
 * Asks before unsaved work is lost, and carries the item rows out of the grid and back as texts.
 * Both directions leave out column 0, so entry 0 of a row belongs to grid column 1.
 */
#include "app/ui/editor/EditorWork.h"

#include "app/ui/itemgrid/ItemGridPart.h"
#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"

namespace kalvo {

bool EditorWork::MayEnd() const {
  // Without unsaved work no question appears; otherwise only Yes allows the end.
  if (!m_document.Unsaved()) return true;
  return AskBeforeWorkIsLost(
             "Das Dokument im Editor wurde noch nicht gespeichert.\n\n"
             "Wollen Sie das Programm trotzdem beenden? Die Eingaben gehen dabei verloren.") == DialogResult::Yes;
}

bool EditorWork::MayReplace() const {
  if (!m_document.Unsaved()) return true;
  return AskBeforeWorkIsLost(
             "Das Dokument im Editor wurde noch nicht gespeichert.\n\n"
             "Wollen Sie trotzdem das gewählte Dokument laden? Die Eingaben gehen dabei verloren.") == DialogResult::Yes;
}

GridRows TakeGridRows(const ItemGridPart& grid) {
  GridRows rows;
  for (int r = 0; r < grid.rowCount(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 1; c < grid.columnCount(); ++c) row.push_back(grid.CellText(r, c));
  }
  return rows;
}

// Appends below the rows already there. Surplus texts are dropped: a grid of 8 columns takes the
// first 7 of a row.
void PutGridRows(ItemGridPart& grid, const GridRows& rows) {
  for (const std::vector<std::string>& row : rows) {
    const int r = grid.rowCount();
    grid.InsertEmptyRow(r);
    for (size_t c = 0; c < row.size() && int(c) + 1 < grid.columnCount(); ++c)
      grid.SetCellText(r, int(c) + 1, row[c]);
  }
}

}  // namespace kalvo
