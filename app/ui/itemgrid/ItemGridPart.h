#pragma once
// The item grid with its totals as a part of the main window: the rows with their marker cells,
// the in-place cell editing and its cursor, the line commands and the six total texts under the
// grid. The cell editor is the dialog's control laid over the grid; the window's edits are taken
// through the edit exchange, and what the rest of the window does as an edit goes on (the totals
// anew, the product panel, where the focus goes, the search of a typed number) the grid tells by
// signals.
#include <QTableWidget>
#include <string>
#include <utility>
#include <vector>

#include "app/editor/CellText.h"
#include "app/editor/EditedDocument.h"
#include "app/editor/EditorLines.h"
#include "documents/ItemLine.h"

class QTextEdit;

namespace kalvo {

class EditExchange;
class WindowLayout;

// Where the next added line goes: after the last row, or in front of a row.
struct LinePosition {
  static LinePosition Append() { return {}; }
  static LinePosition At(int row) { return {false, row}; }
  bool append = true;
  int row = 0;
};

// Which text the description editor is measured with.
enum class DescriptionMeasure {
  Sample,      // a sample line over the description and VAT columns
  EditorText,  // the editor's own text over the description column
};

// The product-entry panel beside the editor as an edit starts or ends.
enum class EditMoment { Starts, Ended };

// One product for the item grid, in the order the grid takes it.
struct GridProduct {
  std::string quantity, number, description, vat, price, priceScale;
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

  // --- the product input line: what a new row is made of and where a moved row travels ---
  const ProductInput& ProductEntry() const { return m_entry; }
  void SetProductEntry(const ProductInput& entry) { m_entry = entry; }
  void SetEntry(std::string ProductInput::*field, std::string value) {
    m_entry.*field = std::move(value);
  }

  // --- editing (the host and the cell editor given once the window is built) ---
  // exchange: the window's edits taken before the grid reads or writes them; layout: how many
  // lines high the description editor opens.
  void Attach(const EditedDocument* document, QTextEdit* cellEditor, const EditExchange* exchange,
              const WindowLayout* layout);
  void OnBeginCellEdit(int code);
  void OnKillfocusCellEditor();
  // The edit ends because the editor lost the focus.
  void OnEditorFocusLost();
  // The open editor's text (lines joined as the cell keeps them) and the cell's column.
  struct EditText {
    int column = 0;
    std::string text;
  };
  EditText GetCellEditText(int code) const;
  void GoToColumn(int column);
  void OnCellUp();
  void OnCellDown();
  void OnCellLeft();
  void OnCellRight();
  void OnCellBackTab();
  // Tab (Escape: leaves the grid) in the cell editor.
  enum class TabKey { Tab, Escape };
  void OnCellEditorTab(TabKey key);
  void OnGridClick(int row, int column);
  // The product number typed into the open number cell is committed and searched.
  void LookUpTypedProductNumber();
  // A new empty row with the standard VAT, as a move past the last row makes.
  void AddLineForEditing();
  // The opened cell after the current event, as a queued edit.
  void BeginCellEditLater(int code);
  // The product panel's cell buttons: from `from` (0: the last edited cell, else the open one)
  // the next, previous, upper or lower cell opens, in a row added past the last; false when
  // there is no cell to go from.
  enum class CellStep { Next, Previous, Up, Down };
  bool OpenCellFrom(int from, CellStep step);
  // Timer 2: a deferred edit opens the last edited cell again on its second tick.
  void OnIdleTick();

  // --- line commands ---
  // A row from the product input line at the next line position; a line whose VAT rate would be
  // the document's sixth is refused with its message.
  void OnAddProductLine();
  // The same without that check, for the lines of a loaded document and a moved row: nothing of
  // theirs is dropped here; the save and the output refuse a sixth rate.
  void InsertProductLine();
  void OnDeleteProductLine();
  void OnMoveProductUp();
  void OnMoveProductDown();
  // Empty rows at the end removed; the rows left.
  int RemoveEmptyProductLines();
  void OnRemoveLineBreaks();
  // Every row removed and the totals recalculated.
  void ClearLines();
  // The product into the selected row (its typed quantity kept), else into a new row; editing
  // goes on in the row's quantity. Emits productTaken.
  void PutSelectionIntoGrid(const GridProduct& product);
  // VAT added to every unit price (gross invoices only) or taken off them (net invoices only).
  void ConvertPricesVat(VatConversion conversion);
  void OnFitDescriptionColumn();
  // Where a description line ends in the editor, in screen pixels; sets the editor's line height.
  int CalcGridColumnWidths(DescriptionMeasure measure);

  // --- totals ---
  const GridTotals& Totals() const { return m_totals; }
  // Emits totalsChanged.
  void ShowTotals(const GridTotals& totals);
  // Takes the texts without telling anyone (the dialog's field exchange).
  void SetTotals(const GridTotals& totals) { m_totals = totals; }

  // --- the cell editor's cursor ---
  // The open cell's code (row and column), 0 when no cell is open.
  int CurrentCell() const { return m_currentCell; }
  void SetCurrentCell(int code) { m_currentCell = code; }
  // The cell opened last, kept after its edit ended.
  int LastEditedCell() const { return m_lastEditedCell; }
  void SetLastEditedCell(int code) { m_lastEditedCell = code; }
  // The last edited cell opens again on the next idle ticks.
  bool DeferredEditPending() const { return m_deferredEditPending; }
  void SetDeferredEditPending(bool pending) { m_deferredEditPending = pending; }
  bool ProductHintPending() const { return m_productHintPending; }
  void SetProductHintPending(bool pending) { m_productHintPending = pending; }
  LinePosition NextLinePosition() const { return m_nextLine; }
  void SetNextLinePosition(LinePosition position) { m_nextLine = position; }
  // Adding a line recalculates the totals (off while a document fills the grid).
  bool RecalcAfterAdd() const { return m_recalcAfterAdd; }
  void SetRecalcAfterAdd(bool on) { m_recalcAfterAdd = on; }
  // The grid has the room of the overview too.
  bool LargeList() const { return m_largeList; }
  void SetLargeList(bool large) { m_largeList = large; }

  // --- the cell editor's room ---
  int DescriptionEditWidth() const { return m_descriptionEditWidth; }
  void SetDescriptionEditWidth(int width) { m_descriptionEditWidth = width; }
  int EditLineHeight() const { return m_editLineHeight; }
  void SetEditLineHeight(int height) { m_editLineHeight = height; }
  // The editor's rectangle over a cell, in viewport coordinates, kept inside the grid's room;
  // the description editor is descriptionLines lines high.
  QRect CellEditorRect(int row, int column, int descriptionLines) const;

  // --- context menu "Produktliste" ---
  QMenu* BuildContextMenu();
  // Runs the menu at the cursor; commandChosen tells what was picked.
  void ShowContextMenu();
  bool ContextMenuOpen() const { return m_menuOpen; }
  void SetContextMenuOpen(bool open) { m_menuOpen = open; }

 signals:
  void totalsChanged();
  // The totals are to be calculated anew from the rows.
  void totalsWanted();
  // An edit starts or ended in the column: the product panel and what is disabled meanwhile.
  void editMoment(EditMoment moment, int column);
  // Escape in the cell editor: the focus leaves the grid.
  void editorLeft();
  // The focus is to go outside the grid, so that a cell opened again takes it back.
  void focusToPark();
  // The number just typed into the number cell is to be searched; a single hit is taken.
  void productNumberTyped();
  // A row lost or took the selection; its marker shows it already.
  void rowSelectionChanged(int row, bool selected);
  void commandChosen(int commandId);
  // PutSelectionIntoGrid put a product into this row.
  void productTaken(int row);

 private:
  const EditExchange* m_exchange = nullptr;
  const WindowLayout* m_layout = nullptr;
  const EditedDocument* m_document = nullptr;
  QTextEdit* m_editor = nullptr;
  bool m_committing = false;
  bool m_inEditorFocusOut = false;  // the edit ends because the editor is losing the focus
  std::vector<std::string> EditorTextLines() const;
  enum class Move { Up, Down, Left, Right };
  void MoveCell(Move move);
  void MoveRow(int from, int to);
  void InsertProductLine(const ProductInput& in, const std::string& message);
  void ReopenAfter(int remembered);
  GridTotals m_totals;
  ProductInput m_entry;
  int m_currentCell = 0;
  int m_lastEditedCell = 0;
  bool m_deferredEditPending = false;
  int m_deferredTicks = 0;
  bool m_productHintPending = false;
  bool m_menuOpen = false;
  LinePosition m_nextLine;
  bool m_recalcAfterAdd = true;
  void MarkSelection(const QItemSelection& selected, const QItemSelection& deselected);
  bool m_largeList = false;
  int m_descriptionEditWidth = 100;
  int m_editLineHeight = 20;
};

}  // namespace kalvo
