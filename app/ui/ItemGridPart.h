#pragma once
// The item grid with its totals as a part of the main window: the rows with their marker cells,
// the cursor of the in-place cell editor and the six total texts under the grid. The main dialog
// reads and puts lines through this interface and reacts to its signals; the cell editor itself
// is the dialog's control laid over the grid.
#include <QTableWidget>
#include <string>
#include <vector>

#include "documents/ItemLine.h"

namespace kalvo {

// Where the next added line goes: after the last row, or in front of a row.
struct LinePosition {
  static LinePosition Append() { return {}; }
  static LinePosition At(int row) { return {false, row}; }
  bool append = true;
  int row = 0;
};

// The totals as the fields under the grid show them.
struct GridTotals {
  std::string subtotal1;       // "Zwischens."
  std::string discountAmount;  // "Rabatt" (dunning letters: the fee)
  std::string subtotal2;       // "Zwischens."
  std::string vatAmount;       // "MWSt"
  std::string skontoAmount;    // "Skonto"
  std::string finalAmount;     // "Endbetrag"
};

// Which text the description editor is measured with.
enum class DescriptionMeasure {
  Sample,      // a sample line over the description and VAT columns
  EditorText,  // the editor's own text over the description column
};

class ItemGridPart : public QTableWidget {
  Q_OBJECT
 public:
  explicit ItemGridPart(QWidget* parent = nullptr);

  // --- rows ---
  // Cells as the dialog's texts (line breaks as CRLF); empty for a missing cell.
  std::string CellText(int row, int column) const;
  void SetCellText(int row, int column, const std::string& text);
  // -1 when no row is selected.
  int SelectedRow() const;
  // The marker cell (column 0): the row's item number and its selected picture.
  void SetItemMarker(int row, int itemData, bool selected);
  int ItemMarkerData(int row) const;
  // A new row at the position, with its marker cell and no texts.
  void InsertEmptyRow(int row);
  // Grid columns 1 to 7 of every row.
  std::vector<ItemLine> Lines() const;
  // Removes the last row when it holds no quantity, number, description or price.
  bool RemoveLastRowIfEmpty();
  // Writes back the cells the totals rewrote (hours, scaled prices, line totals).
  void TakeRewrittenCells(const std::vector<ItemLine>& lines);

  // --- totals ---
  const GridTotals& Totals() const { return totals_; }
  // Emits totalsChanged.
  void ShowTotals(const GridTotals& totals);
  // Takes the texts without telling anyone (the dialog's field exchange).
  void SetTotals(const GridTotals& totals) { totals_ = totals; }

  // --- the cell editor's cursor ---
  // The open cell's code (row and column), 0 when no cell is open.
  int CurrentCell() const { return currentCell_; }
  void SetCurrentCell(int code) { currentCell_ = code; }
  // The cell opened last, kept after its edit ended.
  int LastEditedCell() const { return lastEditedCell_; }
  void SetLastEditedCell(int code) { lastEditedCell_ = code; }
  // The last edited cell opens again on the next idle ticks.
  bool DeferredEditPending() const { return deferredEditPending_; }
  void SetDeferredEditPending(bool pending) { deferredEditPending_ = pending; }
  bool ProductHintPending() const { return productHintPending_; }
  void SetProductHintPending(bool pending) { productHintPending_ = pending; }
  LinePosition NextLinePosition() const { return nextLine_; }
  void SetNextLinePosition(LinePosition position) { nextLine_ = position; }
  // Adding a line recalculates the totals (off while a document fills the grid).
  bool RecalcAfterAdd() const { return recalcAfterAdd_; }
  void SetRecalcAfterAdd(bool on) { recalcAfterAdd_ = on; }
  // The grid has the room of the overview too.
  bool LargeList() const { return largeList_; }
  void SetLargeList(bool large) { largeList_ = large; }

  // --- the cell editor's room ---
  int DescriptionEditWidth() const { return descriptionEditWidth_; }
  void SetDescriptionEditWidth(int width) { descriptionEditWidth_ = width; }
  int EditLineHeight() const { return editLineHeight_; }
  void SetEditLineHeight(int height) { editLineHeight_ = height; }
  // The editor's rectangle over a cell, in viewport coordinates, kept inside the grid's room;
  // the description editor is descriptionLines lines high.
  QRect CellEditorRect(int row, int column, int descriptionLines) const;

  // --- context menu "Produktliste" ---
  QMenu* BuildContextMenu();
  // Runs the menu at the cursor; commandChosen tells what was picked.
  void ShowContextMenu();
  bool ContextMenuOpen() const { return menuOpen_; }
  void SetContextMenuOpen(bool open) { menuOpen_ = open; }

 signals:
  void totalsChanged();
  // A row lost or took the selection; its marker shows it already.
  void rowSelectionChanged(int row, bool selected);
  void commandChosen(int commandId);

 private:
  GridTotals totals_;
  int currentCell_ = 0;
  int lastEditedCell_ = 0;
  bool deferredEditPending_ = false;
  bool productHintPending_ = false;
  bool menuOpen_ = false;
  LinePosition nextLine_;
  bool recalcAfterAdd_ = true;
  void MarkSelection(const QItemSelection& selected, const QItemSelection& deselected);
  bool largeList_ = false;
  int descriptionEditWidth_ = 100;
  int editLineHeight_ = 20;
};

}  // namespace kalvo
