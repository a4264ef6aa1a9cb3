#pragma once
// The document overview as a part of the main window: a list view over the overview's rows.
// The main dialog and the commands reach its rows by index through this interface.
#include <QTreeView>
#include <string>
#include <vector>

#include "app/editor/StoredDocumentOutput.h"
#include "app/ui/overview/OverviewModel.h"
#include "documents/store/QueryInputs.h"

namespace kalvo {

class OverviewPart : public QTreeView {
  Q_OBJECT
 public:
  explicit OverviewPart(QWidget* parent = nullptr);

  OverviewModel& Rows() { return m_model; }
  const OverviewModel& Rows() const { return m_model; }
  int RowCount() const { return m_model.RowCount(); }
  int ColumnCount() const { return kOverviewColumnCount; }
  int RowId(int row) const { return m_model.Id(row); }
  int RowImage(int row) const { return m_model.Image(row); }
  std::string RowText(int row, int column) const;
  // The document a row carries: its ID, 0 once deleted or while another workstation's lock
  // mark stands in its number column (the own mark does not hide it).
  int RowDocument(int row) const;

  // The running sums of the rows shown: a fill starts them anew, a saved row adds to them.
  OverviewSums& Sums() { return m_sums; }
  const OverviewSums& Sums() const { return m_sums; }
  // The view code of the last filter command; the summary line reads it.
  int View() const { return m_view; }
  void SetView(int view) { m_view = view; }
  // The filter, order and sort flag of the next refill (the refill asks for its own columns):
  // the filter and header commands set them, each refill reads a copy.
  HeaderQueryInputs& Query() { return m_query; }
  void SetRowText(int row, int column, const std::string& text);
  // The document the overview's commands act on: the row picked last, or the document saved,
  // loaded or output last; 0 before any.
  int SelectedDocument() const { return m_selection.id; }
  void SelectDocument(int id) { m_selection.id = id; }
  // The dispatch kind of that document as the overview shows it (2 letter service, 3 e-mail,
  // else 0); the output commands route by it. A selection leaves it until a row gives its own.
  int SelectedDispatch() const { return m_selection.dispatch; }
  void SetSelectedDispatch(int way) { m_selection.dispatch = way; }
  // Both, as the output commands act on them.
  OutputSelection& Selection() { return m_selection; }

  // That document becomes the selected one and its row the only selected row, quietly; with no
  // row of it (0: a document never stored) nothing is selected.
  void SelectDocumentRow(int id);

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
  OverviewModel m_model;
  OverviewSums m_sums;
  HeaderQueryInputs m_query;
  int m_view = kOverviewViewAllTypes;
  OutputSelection m_selection;
};

}  // namespace kalvo
