/*
 * Looks up cell and row texts in the item grid for the searches and queues the input that moves
 * editing on. Both cell readers share one lookup by cell code, where code 0 means no cell and
 * gives column 0 with empty text.
 */
#include "app/ui/SearchEditorAccess.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/ui/CKentoDlg.h"
#include "core/CommandIds.h"

namespace kalvo {
namespace {

EditedCell CellText(CKentoDlg& dlg, int code) {
  EditedCell cell;
  if (code == 0) return cell;
  ItemGridPart::EditText edit = dlg.ItemGrid()->GetCellEditText(code);
  cell.column = edit.column;
  cell.text = edit.text;
  return cell;
}

}  // namespace

EditedCell EditedOrLastCell(CKentoDlg& dlg) {
  const ItemGridPart& grid = *dlg.ItemGrid();
  return CellText(dlg, grid.CurrentCell() != 0 ? grid.CurrentCell() : grid.LastEditedCell());
}

EditedCell OpenCell(CKentoDlg& dlg) { return CellText(dlg, dlg.ItemGrid()->CurrentCell()); }

std::optional<GridRowTexts> SelectedGridRowTexts(CKentoDlg& dlg) {
  const ItemGridPart& grid = *dlg.ItemGrid();
  int row = grid.SelectedRow();
  if (row < 0) return std::nullopt;
  return GridRowTexts{grid.CellText(row, 1), grid.CellText(row, 2), grid.CellText(row, 3),
                      grid.CellText(row, 4), grid.CellText(row, 5)};
}

void ContinueBelowTakenProduct(CKentoDlg& dlg) {
  dlg.PostCommand(cmd::CellDown);
  if (QWidget* editor = dlg.Control(idc::CellEditor)) {
    // Qt's event queue takes ownership of both key events and deletes them after delivery, so they
    // must be heap objects and must not be deleted here.
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
  }
}

}  // namespace kalvo
