#include "app/ui/SelectionEditorHooks.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>

#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentTemplates.h"
#include "core/Globals.h"

namespace kalvo {
namespace {

EditedCell CellText(CKentoDlg& dlg, int code) {
  EditedCell cell;
  if (code != 0) cell.column = dlg.GetCellEditText(code, cell.text);
  return cell;
}

void PostCellDownAndTab(CKentoDlg& dlg) {
  dlg.PostCommand(40149);
  if (QWidget* editor = dlg.Control(idc::CellEditor)) {
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    QApplication::postEvent(editor, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
  }
}

std::string ChooseQueryFile(CKentoDlg& dlg, bool save, const std::string& proposed) {
  QString filter = "Sql Dateien (*.sql)";
  QString name;
  if (save) {
    QFileDialog dialog(&dlg, QString(), QString::fromStdString(proposed), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("sql");
    dialog.selectFile(QString::fromStdString(proposed));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      name = dialog.selectedFiles().first();
  } else {
    name = QFileDialog::getOpenFileName(&dlg, QString(), QString::fromStdString(proposed), filter);
  }
  return name.toStdString();
}

SelectionEditorSteps EditorSteps() {
  SelectionEditorSteps s;
  s.putSelectionIntoGrid = [](CKentoDlg& d, const GridProduct& p) {
    d.PutSelectionIntoGrid(p.quantity, p.number, p.description, p.vat, p.price, p.priceScale);
  };
  s.afterSingleProductTaken = PostCellDownAndTab;
  s.openTemplateNumber = OpenTemplateNumberOnce;
  s.chooseQueryFile = ChooseQueryFile;
  return s;
}

const bool g_registered = RegisterGlobalReset([] { ResetSelectionEditorHooks(); });

}  // namespace

EditedCell EditedOrLastCell(CKentoDlg& dlg) {
  return CellText(dlg, dlg.CurrentCell != 0 ? dlg.CurrentCell : dlg.LastEditedCellCode);
}

EditedCell OpenCell(CKentoDlg& dlg) { return CellText(dlg, dlg.CurrentCell); }

std::optional<GridRowTexts> SelectedGridRowTexts(CKentoDlg& dlg) {
  int row = dlg.SelectedGridRow();
  if (row < 0) return std::nullopt;
  return GridRowTexts{dlg.GridText(row, 1), dlg.GridText(row, 2), dlg.GridText(row, 3),
                      dlg.GridText(row, 4), dlg.GridText(row, 5)};
}

SelectionEditorSteps& SelectionEditorHooks() {
  static SelectionEditorSteps steps = EditorSteps();
  return steps;
}

void ResetSelectionEditorHooks() { SelectionEditorHooks() = EditorSteps(); }

}  // namespace kalvo
