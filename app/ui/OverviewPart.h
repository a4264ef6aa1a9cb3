#pragma once
// The document overview as a part of the main window: a list view over the overview's rows.
// The main dialog and the commands reach its rows by index through this interface.
#include <QTreeView>
#include <string>
#include <vector>

#include "app/ui/OverviewModel.h"

namespace kalvo {

class OverviewPart : public QTreeView {
  Q_OBJECT
 public:
  explicit OverviewPart(QWidget* parent = nullptr);

  OverviewModel& Rows() { return model_; }
  const OverviewModel& Rows() const { return model_; }
  int RowCount() const { return model_.RowCount(); }
  int ColumnCount() const { return kOverviewColumnCount; }
  int RowId(int row) const { return model_.Id(row); }
  int RowImage(int row) const { return model_.Image(row); }
  std::string RowText(int row, int column) const;
  // The document a row carries: its ID, 0 once deleted or while another workstation's lock
  // mark stands in its number column (the own mark does not hide it).
  int RowDocument(int row) const;

  // The running sums of the rows shown: a fill starts them anew, a saved row adds to them.
  OverviewSums& Sums() { return sums_; }
  const OverviewSums& Sums() const { return sums_; }
  // The view code of the last filter command; the summary line reads it.
  int View() const { return view_; }
  void SetView(int view) { view_ = view; }
  void SetRowText(int row, int column, const std::string& text);

  // -1 when there is none.
  int CurrentRow() const;
  // Current and, as a click leaves it, the only selected row.
  void SetCurrentRow(int row);
  bool IsRowSelected(int row) const;
  void SetRowSelected(int row, bool selected);
  // The selected rows in list order.
  std::vector<int> SelectedRows() const;
  QRect RowRect(int row) const;
  // The row under a point of the viewport, -1 beside the rows.
  int RowAt(QPoint at) const;

 signals:
  // The selection changed; quiet while the part's signals are blocked.
  void rowSelectionChanged();

 protected:
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  OverviewModel model_;
  OverviewSums sums_;
  int view_ = kOverviewViewAllTypes;
};

}  // namespace kalvo
