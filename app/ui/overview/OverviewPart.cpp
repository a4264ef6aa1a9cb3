/*
 * Shows the overview model as a flat list and translates between row numbers and the view's
 * indexes and selection. The document the commands act on is remembered in m_selection, apart from
 * the highlighted rows, so the two can differ. SelectDocumentRow sets both together without a
 * signal, while other selection changes reach listeners through selectionChanged.
 */
#include "app/ui/overview/OverviewPart.h"

#include <QSignalBlocker>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace kalvo {

OverviewPart::OverviewPart(QWidget* parent) : QTreeView(parent) {
  setModel(&m_model);
  setRootIsDecorated(false);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  // Every row has the same font and picture: the view need not measure tens of thousands.
  setUniformRowHeights(true);
  // The model has no sort() of its own for the view to call; its rows are reordered through
  // SortLikeQuery.
  setSortingEnabled(false);
  setIconSize(QSize(16, 16));
}

std::string OverviewPart::RowText(int row, int column) const {
  return m_model.Text(row, column).toStdString();
}

// One leading degree sign hides the document, two do not: "°1042" gives 0, while "°°1042" and
// "1042" give the row's ID.
int OverviewPart::RowDocument(int row) const {
  const std::string mark = RowText(row, 1);
  const bool lockedElsewhere = mark.starts_with("°") && !mark.starts_with("°°");
  return lockedElsewhere ? 0 : RowId(row);
}

void OverviewPart::SetRowText(int row, int column, const std::string& text) {
  m_model.SetText(row, column, QString::fromStdString(text));
}

int OverviewPart::CurrentRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() : -1;
}

void OverviewPart::SetCurrentRow(int row) { setCurrentIndex(m_model.index(row, 0)); }

void OverviewPart::SelectDocumentRow(int id) {
  // Blocks only this widget's signals. The selection model still reports to the view, so the
  // highlight is updated.
  const QSignalBlocker quiet(this);
  m_selection.id = id;
  clearSelection();
  // Deleted rows carry ID 0, so searching for 0 would select one of them.
  const int row = id > 0 ? m_model.FindId(id) : -1;
  if (row < 0) return;
  SetCurrentRow(row);
  SetRowSelected(row, true);
}

bool OverviewPart::IsRowSelected(int row) const {
  return row >= 0 && row < RowCount() && selectionModel()->isRowSelected(row, {});
}

// Adds or removes this one row and leaves the rest of the selection as it is, unlike
// SetCurrentRow.
void OverviewPart::SetRowSelected(int row, bool selected) {
  if (row < 0 || row >= RowCount()) return;
  selectionModel()->select(m_model.index(row, 0), (selected ? QItemSelectionModel::Select
                                                            : QItemSelectionModel::Deselect) |
                                                      QItemSelectionModel::Rows);
}

std::vector<int> OverviewPart::SelectedRows() const {
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selectionModel()->selection())
    for (int r = range.top(); r <= range.bottom(); ++r) rows.push_back(r);
  // Ranges need not come in list order: row 7 picked before rows 2 to 4 arrives as 7, 2, 3, 4 and
  // leaves as 2, 3, 4, 7.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

QRect OverviewPart::RowRect(int row) const {
  // From the first to the last column the header reaches, as a list item's rectangle.
  if (row < 0 || row >= RowCount()) return {};
  // Header positions are relative to the visible part, so the scroll offset is taken off. With
  // length 900 and offset 200 the two ends are asked for at -200 and 699, which also holds after
  // columns were moved.
  const int first = header()->logicalIndexAt(-header()->offset());
  const int last = header()->logicalIndexAt(header()->length() - header()->offset() - 1);
  return visualRect(m_model.index(row, std::max(first, 0))) |
         visualRect(m_model.index(row, std::max(last, 0)));
}

int OverviewPart::RowAt(QPoint at) const {
  const QModelIndex index = indexAt(at);
  return index.isValid() ? index.row() : -1;
}

void OverviewPart::selectionChanged(const QItemSelection& selected,
                                    const QItemSelection& deselected) {
  // The base class must still handle the change, or the affected rows would not be repainted.
  QTreeView::selectionChanged(selected, deselected);
  emit rowSelectionChanged();
}

}  // namespace kalvo
