#include "app/ui/EditorWork.h"

#include <QTableWidget>
#include <QTextEdit>

#include "app/ui/CKentoDlg.h"
#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"

namespace kalvo {
namespace {

// The editor's content as one text: the grid cells and the message with its subject.
std::string Fingerprint(const CKentoDlg& dlg) {
  std::string out;
  const ItemGridPart* grid = dlg.ItemGrid();
  for (int r = 0; r < grid->rowCount(); ++r) {
    for (int c = 1; c < grid->columnCount(); ++c) out += grid->CellText(r, c) + '\t';
    out += '\n';
  }
  out += '\f' + dlg.MessageEditor()->toPlainText().toStdString() + '\f' +
         dlg.Control(idc::Subject)->property("text").toString().toStdString();
  return out;
}

}  // namespace

bool EditorHoldsWork(const CKentoDlg& dlg) {
  // The VAT rate and the line total fill themselves in: a row without any of these is empty.
  const ItemGridPart* grid = dlg.ItemGrid();
  for (int r = 0; r < grid->rowCount(); ++r)
    for (int c : {1, 2, 3, 5})
      if (!grid->CellText(r, c).empty()) return true;
  return !dlg.MessageEditor()->toPlainText().trimmed().isEmpty();
}

void KeepEditorWorkAsStored(CKentoDlg& dlg, int id) {
  dlg.MarkStoredWork({Fingerprint(dlg), id});
}

bool EditorWorkUnsaved(const CKentoDlg& dlg) {
  return EditorHoldsWork(dlg) && Fingerprint(dlg) != dlg.StoredWork().fingerprint;
}

int EditorStoredDocumentId(const CKentoDlg& dlg) {
  const StoredWorkMark& stored = dlg.StoredWork();
  return stored.id > 0 && Fingerprint(dlg) == stored.fingerprint ? stored.id : 0;
}

bool MayEndWithEditorWork(CKentoDlg& dlg) {
  if (!EditorWorkUnsaved(dlg)) return true;
  return AskBeforeWorkIsLost(
             "Das Dokument im Editor wurde noch nicht gespeichert.\n\n"
             "Wollen Sie das Programm trotzdem beenden? Die Eingaben gehen dabei verloren.") == DialogResult::Yes;
}

bool MayReplaceEditorWork(CKentoDlg& dlg) {
  if (!EditorWorkUnsaved(dlg)) return true;
  return AskBeforeWorkIsLost(
             "Das Dokument im Editor wurde noch nicht gespeichert.\n\n"
             "Wollen Sie trotzdem das gewählte Dokument laden? Die Eingaben gehen dabei verloren.") == DialogResult::Yes;
}

GridRows TakeGridRows(const CKentoDlg& dlg) {
  GridRows rows;
  const ItemGridPart* grid = dlg.ItemGrid();
  for (int r = 0; r < grid->rowCount(); ++r) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int c = 1; c < grid->columnCount(); ++c) row.push_back(grid->CellText(r, c));
  }
  return rows;
}

void PutGridRows(CKentoDlg& dlg, const GridRows& rows) {
  ItemGridPart* grid = dlg.ItemGrid();
  for (const std::vector<std::string>& row : rows) {
    const int r = grid->rowCount();
    grid->InsertEmptyRow(r);
    for (size_t c = 0; c < row.size() && int(c) + 1 < grid->columnCount(); ++c)
      grid->SetCellText(r, int(c) + 1, row[c]);
  }
}

}  // namespace kalvo
