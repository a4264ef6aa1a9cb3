/*
 * Tells whether the editor holds unsaved input by comparing a text image of grid, message and
 * subject with the one kept at the last storing or loading. KeepAsStored has to run after the
 * editor is filled, since it records what stands there at that moment. The questions before ending
 * or replacing rest on Unsaved.
 */
#include "app/ui/EditorWork.h"

#include <QString>

#include "app/ui/ItemGridPart.h"
#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"

namespace kalvo {

// The editor's content as one text: the grid cells and the message with its subject.
std::string EditorWork::Fingerprint() const {
  // The separators keep cells apart, so moving text between cells counts as a change: "ab" and ""
  // give "ab\t\t", "a" and "b" give "a\tb\t".
  std::string out;
  const ItemGridPart& grid = m_host.ItemLines();
  for (int r = 0; r < grid.rowCount(); ++r) {
    for (int c = 1; c < grid.columnCount(); ++c) out += grid.CellText(r, c) + '\t';
    out += '\n';
  }
  out += '\f' + m_host.MessageText() + '\f' + m_host.SubjectText();
  return out;
}

bool EditorWork::HoldsWork() const {
  // The VAT rate and the line total fill themselves in: a row without any of these is empty.
  const ItemGridPart& grid = m_host.ItemLines();
  for (int r = 0; r < grid.rowCount(); ++r)
    for (int c : {1, 2, 3, 5})
      if (!grid.CellText(r, c).empty()) return true;
  // A message of blanks only counts as empty. A subject alone is not work, although the
  // fingerprint includes it.
  return !QString::fromStdString(m_host.MessageText()).trimmed().isEmpty();
}

void EditorWork::KeepAsStored(int id) {
  m_storedFingerprint = Fingerprint();
  m_storedId = id;
}

bool EditorWork::Unsaved() const { return HoldsWork() && Fingerprint() != m_storedFingerprint; }

int EditorWork::StoredDocumentId() const {
  // Typing a change back makes the fingerprints equal again, and the id returns.
  return m_storedId > 0 && Fingerprint() == m_storedFingerprint ? m_storedId : 0;
}

bool EditorWork::MayEnd() const {
  if (!Unsaved()) return true;
  return AskBeforeWorkIsLost(
             "Das Dokument im Editor wurde noch nicht gespeichert.\n\n"
             "Wollen Sie das Programm trotzdem beenden? Die Eingaben gehen dabei verloren.") == DialogResult::Yes;
}

bool EditorWork::MayReplace() const {
  if (!Unsaved()) return true;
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

// Appends below existing rows; entry 0 goes to column 1. Values beyond the grid's last column are
// dropped.
void PutGridRows(ItemGridPart& grid, const GridRows& rows) {
  for (const std::vector<std::string>& row : rows) {
    const int r = grid.rowCount();
    grid.InsertEmptyRow(r);
    for (size_t c = 0; c < row.size() && int(c) + 1 < grid.columnCount(); ++c)
      grid.SetCellText(r, int(c) + 1, row[c]);
  }
}

}  // namespace kalvo
