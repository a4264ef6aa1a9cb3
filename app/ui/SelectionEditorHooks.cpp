/*
 * Keeps the replaceable steps by which a product enters the item grid and editing moves on, next
 * to readers for the edited cell and the selected row. The steps sit in one shared static object
 * that callers reach by reference, so a replaced step applies from the next call. A reset assigns
 * a freshly built set over it.
 */
#include "app/ui/SelectionEditorHooks.h"

#include <QApplication>
#include <QKeyEvent>

#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentTemplates.h"
#include "core/Globals.h"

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

void PostCellDownAndTab(CKentoDlg& dlg) {
  dlg.PostCommand(40149);
  if (QWidget* editor = dlg.Control(idc::CellEditor)) {
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
  }
}

SelectionEditorSteps EditorSteps() {
  SelectionEditorSteps s;
  s.putSelectionIntoGrid = [](CKentoDlg& d, const GridProduct& p) {
    d.ItemGrid()->PutSelectionIntoGrid(p);
  };
  s.afterSingleProductTaken = PostCellDownAndTab;
  return s;
}

// The bool exists to run the registration during static initialization; the lambda touches the
// steps later, when a reset happens.
const bool g_registered = RegisterGlobalReset([] { ResetSelectionEditorHooks(); });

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

SelectionEditorSteps& SelectionEditorHooks() {
  // Built on the first call, so it is ready even if another static initializer asks for it.
  static SelectionEditorSteps steps = EditorSteps();
  return steps;
}

void ResetSelectionEditorHooks() { SelectionEditorHooks() = EditorSteps(); }

}  // namespace kalvo
