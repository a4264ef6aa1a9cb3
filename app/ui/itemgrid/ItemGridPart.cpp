/*
 * Keeps the item list as table cells and converts between what the screen shows and the text the
 * program reads. SetCellText writes an amount in both forms and CellText hands back the stored
 * one, so Lines, the empty-row check and TakeRewrittenCells work on program text. Column 0 holds a
 * marker instead of text; MarkSelection updates it before the selection signal goes out. The
 * context menu changes nothing itself: a pick leaves as commandChosen.
 */
#include "app/ui/itemgrid/ItemGridPart.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <algorithm>
#include <utility>

#include "app/editor/CellText.h"
#include "core/CommandIds.h"
#include "core/TypedAmount.h"

namespace kalvo {
namespace {

constexpr int kItemDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
// An amount cell shows its number the German way and keeps the text the program reads.
constexpr int kStoredTextRole = Qt::UserRole + 2;
constexpr int kImageSelected = 20, kImageNotSelected = 21;

bool RightAligned(int column) { return column == 1 || column >= 5; }
bool AmountColumn(int column) { return column == 5 || column == 6; }

}  // namespace

ItemGridPart::ItemGridPart(QWidget* parent) : QTableWidget(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  verticalHeader()->hide();
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &ItemGridPart::MarkSelection);
}

void ItemGridPart::MarkSelection(const QItemSelection& selected,
                                 const QItemSelection& deselected) {
  // A selected row arrives as one index per column, so the filter on column 0 gives one marker
  // update and one signal per row. Rows that lost the selection are told first: going from row 2
  // to row 4 emits (2, false), then (4, true).
  for (const QModelIndex& i : deselected.indexes()) {
    if (i.column() != 0) continue;
    SetItemMarker(i.row(), ItemMarkerData(i.row()), false);
    emit rowSelectionChanged(i.row(), false);
  }
  for (const QModelIndex& i : selected.indexes()) {
    if (i.column() != 0) continue;
    SetItemMarker(i.row(), ItemMarkerData(i.row()), true);
    emit rowSelectionChanged(i.row(), true);
  }
}

std::string ItemGridPart::CellText(int row, int column) const {
  QTableWidgetItem* cell = item(row, column);
  if (!cell) return {};
  const QString text = AmountColumn(column) ? cell->data(kStoredTextRole).toString() : cell->text();
  return QString(text).replace("\n", "\r\n").toStdString();
}

void ItemGridPart::SetCellText(int row, int column, const std::string& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  QTableWidgetItem* cell = item(row, column);
  if (!cell) {
    cell = new QTableWidgetItem;
    cell->setTextAlignment((RightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    setItem(row, column, cell);
  }
  // Both forms are written together; if just the shown text changed, CellText would still return
  // the old amount.
  if (AmountColumn(column)) {
    cell->setData(kStoredTextRole, QString::fromStdString(text));
    cell->setText(QString::fromStdString(ScreenNumberText(text)));
    return;
  }
  // A CRLF kept in the cell would come back from CellText as CR CR LF, because each LF gains a CR
  // there.
  cell->setText(QString::fromStdString(text).replace("\r\n", "\n"));
}

int ItemGridPart::SelectedRow() const {
  QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void ItemGridPart::SetItemMarker(int row, int itemData, bool selected) {
  if (row < 0 || row >= rowCount()) return;
  QTableWidgetItem* marker = item(row, 0);
  if (!marker) {
    marker = new QTableWidgetItem;
    setItem(row, 0, marker);
  }
  marker->setText(QString());
  marker->setData(kItemDataRole, itemData);
  marker->setData(kImageRole, selected ? kImageSelected : kImageNotSelected);
}

int ItemGridPart::ItemMarkerData(int row) const {
  QTableWidgetItem* marker = item(row, 0);
  return marker ? marker->data(kItemDataRole).toInt() : row;
}

void ItemGridPart::InsertEmptyRow(int row) {
  insertRow(row);
  auto* marker = new QTableWidgetItem;
  marker->setData(kItemDataRole, row);
  marker->setData(kImageRole, kImageNotSelected);
  setItem(row, 0, marker);
}

std::vector<ItemLine> ItemGridPart::Lines() const {
  std::vector<ItemLine> lines(static_cast<size_t>(rowCount()));
  for (size_t r = 0; r < lines.size(); ++r)
    for (const auto& [column, text] : LineColumns()) lines[r].*text = CellText(int(r), column);
  return lines;
}

bool ItemGridPart::RemoveLastRowIfEmpty() {
  const int last = rowCount() - 1;
  // Columns 4, 6 and 7 are not asked, so text standing there does not keep a row.
  if (last < 0 || !IsEmptyProductRow(CellText(last, 1), CellText(last, 2), CellText(last, 3),
                                     CellText(last, 5)))
    return false;
  removeRow(last);
  return true;
}

void ItemGridPart::TakeRewrittenCells(const std::vector<ItemLine>& lines) {
  // Line r belongs to row r, as Lines builds them; a surplus on either side is ignored, and cells
  // whose text is unchanged are not touched.
  for (size_t r = 0; r < lines.size() && int(r) < rowCount(); ++r)
    for (const auto& [column, text] : RewrittenColumns())
      if (lines[r].*text != CellText(int(r), column)) SetCellText(int(r), column, lines[r].*text);
}

void ItemGridPart::ShowTotals(const GridTotals& totals) {
  // Stored before the signal, so a slot that calls Totals() gets the new texts.
  m_totals = totals;
  emit totalsChanged();
}

QRect ItemGridPart::CellEditorRect(int row, int column, int descriptionLines) const {
  QRect cell = visualRect(model()->index(row, column));
  int x0 = 0;
  for (int c = 0; c <= column; ++c) x0 += columnWidth(c);
  // QRect's right() and bottom() name the last pixel inside, so 1 is added to work with edges and
  // taken off again in the returned rectangle. A cell at 40 that is 60 wide has right() 99 and its
  // edge at 100.
  int left = cell.left(), top = cell.top(), right = cell.right() + 1, bottom = cell.bottom() + 1;
  if (left == 0) right = x0;
  switch (column) {
    case 1: right += 20; left -= 10; bottom = top + m_editLineHeight; break;
    case 2: right += 30; bottom = top + m_editLineHeight; break;
    case 3:
      right = left + m_descriptionEditWidth + 35;
      bottom = top + descriptionLines * m_editLineHeight;
      break;
    case 5: right += 40; bottom = top + m_editLineHeight; break;
    default: bottom = top + m_editLineHeight; break;
  }
  // The editor stays over the grid: taller than the room below the row, it moves up (as far as
  // the grid's top) and is cut at the grid's bottom, never lying over the overview below.
  const int room = viewport()->height();
  if (bottom > room) {
    // With room 200, top 180 and three lines of 20, the bottom 240 is 40 too low and the editor
    // moves to 140 to 200. With room 100, top 30 and ten such lines, it can move up by 30 only,
    // and the bottom, then 200, is cut to 100.
    const int up = std::min(bottom - room, top);
    top -= up;
    bottom = std::min(bottom - up, room);
  }
  return QRect(QPoint(left, top + 1), QPoint(right + 10 - 1, bottom + 3 - 1));
}

QMenu* ItemGridPart::BuildContextMenu() {
  auto* menu = new QMenu("Produktliste", this);
  menu->setObjectName("211");
  static const std::pair<int, const char*> kItems[] = {
      {cmd::FitDescriptionColumn,
       "Entsprechend mehrerer MwSt. Sätze wird die Spaltenbreite 'Bezeichnung' angepaßt\tSTRG-W"},
      {cmd::RemoveLineBreaks, "Zeilenumbrüche in der Spalte 'Bezeichnung' entfernen\tSTRG-U"},
      {cmd::AddVat, "Die Mehrwertsteuer für eine Bruttorechnung aufrechnen"},
      {cmd::RemoveVat, "Die Mehrwertsteuer für eine Nettorechnung abziehen"},
  };
  for (const auto& [id, text] : kItems) {
    // Qt shows the part after the tab in the menu's shortcut column; it binds no key.
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setData(id);
    connect(a, &QAction::triggered, this, [this, command = id] { emit commandChosen(command); });
  }
  return menu;
}

void ItemGridPart::ShowContextMenu() {
  // exec runs its own event loop until the menu closes, so a slot directly connected to
  // commandChosen still sees the flag set.
  m_menuOpen = true;
  QMenu* menu = BuildContextMenu();
  menu->exec(QCursor::pos());
  menu->deleteLater();
  m_menuOpen = false;
}

}  // namespace kalvo
