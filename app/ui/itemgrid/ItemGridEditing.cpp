// The item grid's editing: a cell edited in place by the cell editor laid over it and the commit
// of an edit; adding, deleting and moving rows, going to a column, moving the cell editor (by
// keys and by the product panel's buttons), clicks, taking a product from the selection and
// adding or removing VAT on the unit prices.
#include <QApplication>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "app/editor/CellCodes.h"
#include "app/editor/CellText.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/widgets/CMyDatum.h"
#include "app/ui/widgets/KeyHold.h"
#include "core/DateHelpers.h"
#include "core/EditLines.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "documents/DocumentValues.h"
#include "documents/VatRateLimit.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// The cell the navigation starts from: the open one, else the last one edited.
int StartCell(const ItemGridPart& grid) {
  if (grid.CurrentCell() != 0) return grid.CurrentCell();
  if (grid.LastEditedCell() != 0) return grid.LastEditedCell();
  int row = grid.SelectedRow();
  // With no cell open or edited so far, the first column of the selected row is the start; 0 tells
  // the caller that there is none.
  return row < 0 ? 0 : MakeCellCode(row, 1);
}

// Column 6, the line total, is left out because it is calculated; the price scale in column 7
// travels with the row.
ProductInput RowAsInput(const ItemGridPart& grid, int row) {
  return {grid.CellText(row, 1), grid.CellText(row, 2), grid.CellText(row, 3),
          grid.CellText(row, 4), grid.CellText(row, 5), grid.CellText(row, 7)};
}

// Whether a line of the rate vatText may stand in row (a new one: past the last) beside the
// other rows' rates: the VAT table takes five.
Outcome AcceptRateInRow(const ItemGridPart& grid, int type, int row, const std::string& vatText) {
  // The row's own old rate does not count, since the new one replaces it: where five rates are in
  // use and one of them stands in this row alone, the row may still change to another.
  std::vector<double> others;
  for (int r = 0; r < grid.rowCount(); ++r)
    if (r != row) others.push_back(LeadingDecimal(grid.CellText(r, 4)));
  return AcceptLineVatRate(type, others, LeadingDecimal(vatText));
}

}  // namespace

// The grid keeps these pointers without owning them. The editing methods use them directly, so
// this call has to come before any edit.
void ItemGridPart::Attach(const EditedDocument* document, QTextEdit* cellEditor,
                          const EditExchange* exchange, const WindowLayout* layout) {
  m_document = document;
  m_editor = cellEditor;
  m_exchange = exchange;
  m_layout = layout;
}

std::vector<std::string> ItemGridPart::EditorTextLines() const {
  return EditorLines(m_editor->toPlainText().toStdString());
}

// The edit opens from the event loop, after the caller's commit and focus changes have run their
// course. The count of queued work goes down before the edit opens, because opening may stay in
// the date picker. With the grid as context, Qt drops the call if the grid is gone by then.
void ItemGridPart::BeginCellEditLater(int code) {
  QueuedWorkAdded();
  QMetaObject::invokeMethod(this, [this, code] {
    QueuedWorkDone();
    OnBeginCellEdit(code);
  }, Qt::QueuedConnection);
}

// Steps from the given cell, or for 0 from the last edited one, then the open one. False means
// that no cell will be opened, true that the opening is queued.
bool ItemGridPart::OpenCellFrom(int from, CellStep step) {
  int code = from != 0 ? from : LastEditedCell();
  if (code == 0) code = CurrentCell();
  if (code == 0) return false;
  if (step == CellStep::Next) code = NextCellCode(code);
  if (step == CellStep::Previous) code = PrevCellCode(code);
  int row, column;
  SplitCellCode(code, row, column);
  const bool items = !IsDunningLetterType(m_document->Type());
  // A column that cannot be edited is passed over in the direction of travel: with the VAT rate
  // locked, Next from 3 lands on 4 and goes on to 5, Previous from 5 goes on to 3.
  if (items && column == 4 && Config().MWSTEDITIERBAR == 0) column = step == CellStep::Previous ? 3 : 5;
  if (items && column == 2 && Config().PRODUKTNUMMER == 0 && step == CellStep::Previous) column = 1;
  if (step == CellStep::Up && row > 0) --row;
  if (step == CellStep::Down) ++row;
  if (row >= rowCount()) AddLineForEditing();
  OnKillfocusCellEditor();
  // The new line was refused (its rate would be a sixth): the edit ends where it was.
  if (row >= rowCount()) return false;
  // Set after the commit, which resets the open cell to 0.
  SetCurrentCell(MakeCellCode(row, column));
  BeginCellEditLater(CurrentCell());
  return true;
}

void ItemGridPart::OnIdleTick() {
  if (!DeferredEditPending() || LastEditedCell() == 0) {
    m_deferredTicks = 0;
    return;
  }
  // The first tick only counts, the second opens the cell. The pending flag is cleared first, so
  // one request opens it once.
  if (++m_deferredTicks > 1) {
    SetDeferredEditPending(false);
    SetCurrentCell(LastEditedCell());
    m_deferredTicks = 0;
    BeginCellEditLater(CurrentCell());
  }
}

// The new line goes through the product entry and the VAT check in OnAddProductLine, which may
// refuse it; callers compare the row with rowCount() afterwards.
void ItemGridPart::AddLineForEditing() {
  ProductInput entry;
  entry.vat = Config().STANDARDMWST;
  SetProductEntry(entry);
  OnAddProductLine();
}

// Lays the editor over the cell and fills it with the cell's text. A text document, or a column
// outside 1 to 5, opens nothing. The cell code is set here again because the column or the row may
// differ from the one asked for.
void ItemGridPart::OnBeginCellEdit(int code) {
  const int type = m_document->Type();
  if (IsTextDocumentType(type)) return;
  int row, column;
  SplitCellCode(code, row, column);
  if (row < 0 || column < 1 || column > 5) return;
  column = VisibleEditColumn(column, type);
  // A new edit ends the one still open.
  if (CurrentCell() != 0 && CurrentCell() != code && !m_editor->isHidden()) {
    // The commit has to come before the editor's text is replaced below, or the typed text of the
    // other cell would be lost.
    OnKillfocusCellEditor();
    if (row >= rowCount() + 1) row = rowCount();
  }
  if (row >= rowCount()) {
    // A move past the last row goes on in a new row.
    row = rowCount();
    AddLineForEditing();
    // The line was refused, so no row exists to edit.
    if (row >= rowCount()) return;
  }
  SetCurrentCell(MakeCellCode(row, column));
  // Outlives the commit, which clears the current cell; StartCell and OpenCellFrom go on from
  // here.
  SetLastEditedCell(CurrentCell());
  std::string text = CellEditorText(column, CellText(row, column), CellText(row, 7));

  // A cell that was never filled has no item; the row's first cell then serves as the scroll
  // target.
  scrollToItem(item(row, column) ? item(row, column) : item(row, 0));
  clearSelection();
  selectRow(row);
  // Taken after scrolling, when the cell has its final place, and moved from the viewport's
  // coordinates to those of the editor's parent.
  QRect place = CellEditorRect(row, column, (m_layout->MaxWindowHeight() == 600 ? 3 : 6))
                    .translated(viewport()->mapTo(m_editor->parentWidget(), QPoint(0, 0)));
  m_editor->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));

  // The date of a dunning letter is picked, not typed. A result of 0 leaves the old date, and
  // either way the next cell is opened.
  if (IsDunningLetterType(type) && column == 1) {
    int date = PickDate(window(), ParseDateText(CellText(row, 1)),
                        m_editor->parentWidget()->mapToGlobal(place.topLeft()));
    if (date != 0) SetCellText(row, 1, FormatDateText(date, 0));
    SetCurrentCell(NextCellCode(CurrentCell()));
    BeginCellEditLater(CurrentCell());
    return;
  }
  m_editor->setGeometry(place);
  // The date road above returns before this, so Starts is sent just where the editor opens and its
  // commit will send Ended.
  emit editMoment(EditMoment::Starts, column);
  m_editor->show();
  m_editor->raise();
  m_editor->setFocus(Qt::OtherFocusReason);
  m_editor->moveCursor(QTextCursor::End);
}

// The text is what the editor holds now, not what the cell stores; the code supplies nothing but
// the column.
ItemGridPart::EditText ItemGridPart::GetCellEditText(int code) const {
  int row;
  EditText edit;
  SplitCellCode(code, row, edit.column);
  edit.text = JoinEditLines(EditorTextLines());
  return edit;
}

// The flag lasts for this one commit and makes it put off its message box.
void ItemGridPart::OnEditorFocusLost() {
  m_inEditorFocusOut = true;
  OnKillfocusCellEditor();
  m_inEditorFocusOut = false;
}

// The commit that ends an edit, on loss of focus and when other methods call it before they touch
// rows or cells. It clears the current cell, so a caller that wants to come back has to note the
// code beforehand. With no edit open it writes nothing and may be called again.
void ItemGridPart::OnKillfocusCellEditor() {
  // A hidden editor holds the text of an edit already committed (the cell code may already name
  // the next cell to open): nothing to write back.
  if (CurrentCell() < 1 || m_committing || m_editor->isHidden()) {
    if (!m_committing) m_editor->hide();
    return;
  }
  // Steps below that move the focus can lead back here through OnEditorFocusLost; the flag turns
  // such a nested call away.
  m_committing = true;
  m_exchange->Take();
  int row, column;
  SplitCellCode(CurrentCell(), row, column);
  // The row may have been removed while its editor was open; the edit then ends without writing
  // anything.
  bool rowExists = row < rowCount();
  CellCommit commit = CommitCellText(m_document->Type(), column, EditorTextLines(),
                                     rowExists ? CellText(row, 1) : std::string(),
                                     rowExists ? CellText(row, column) : std::string());
  // A refused rate leaves the cell as it was: with 0, 5, 7, 10 and 16 in the other rows, a typed
  // 19 would be a sixth rate, so the old text goes back into cell and editor and the reason is
  // shown at the end.
  if (rowExists && column == 4 && commit.message.empty()) {
    const Outcome rate = AcceptRateInRow(*this, m_document->Type(), row, commit.cellText);
    if (!rate.Ok()) {
      commit.message = rate.Message();
      commit.cellText = CellText(row, column);
      commit.editorText = commit.cellText;
    }
  }
  m_editor->setPlainText(QString::fromStdString(commit.editorText).replace("\r\n", "\n"));
  if (rowExists && commit.writeScale) SetCellText(row, 7, commit.scaleText);
  if (rowExists) SetCellText(row, column, commit.cellText);
  // Cleared before the signals and the hiding, so that whatever they set off finds no open cell.
  SetCurrentCell(0);
  emit totalsWanted();
  m_editor->hide();
  // The grid is enabled again on every road out of an edit, the total-price road included.
  emit editMoment(EditMoment::Ended, column);
  setFocus();
  m_committing = false;
  if (commit.message.empty()) return;
  // A modal box opened inside a focus change is mapped before the focus has settled and may
  // stay unpainted: it comes once the change is done.
  if (m_inEditorFocusOut)
    QTimer::singleShot(0, this, [message = commit.message] { ShowMessage(message); });
  else
    ShowMessage(commit.message);
}

// The number typed into the open number cell (a scanned EAN-13 code without its check digit)
// is committed and searched; a single hit is taken into the row.
void ItemGridPart::LookUpTypedProductNumber() {
  std::string text = GetCellEditText(CurrentCell()).text;
  if (text.size() == 13) text = text.substr(0, 12);
  // The commit reads the editor, so the bare number is put there first: a typed 00123 is committed
  // as 123.
  m_editor->setPlainText(QString::number(LeadingInteger(text)));
  OnKillfocusCellEditor();
  emit productNumberTyped();
}

void ItemGridPart::OnAddProductLine() {
  m_exchange->Take();
  ProductInput in = ProductEntry();
  std::string message = PrepareProductRow(m_document->Type(), in);
  // The row number is one past the last, so the rates of all existing rows count. The check comes
  // before the insertion, and a refused line leaves the grid unchanged.
  const Outcome rate = AcceptRateInRow(*this, m_document->Type(), rowCount(), in.vat);
  if (!rate.Ok()) {
    ShowMessage(rate.Message());
    return;
  }
  InsertProductLine(in, message);
}

// Inserts without the VAT check: MoveRow comes this way with a line whose rate was in the grid
// already.
void ItemGridPart::InsertProductLine() {
  m_exchange->Take();
  ProductInput in = ProductEntry();
  std::string message = PrepareProductRow(m_document->Type(), in);
  InsertProductLine(in, message);
}

void ItemGridPart::InsertProductLine(const ProductInput& in, const std::string& message) {
  const LinePosition position = NextLinePosition();
  const bool atPosition = !position.append;
  // A position past the end is drawn back to it: position 5 in a grid of three rows inserts at 3,
  // behind the last.
  int row = atPosition ? std::min(position.row, rowCount()) : rowCount();
  InsertEmptyRow(row);
  const std::pair<int, const std::string*> cells[] = {{1, &in.quantity}, {2, &in.number},
                                                      {3, &in.description}, {4, &in.vat},
                                                      {5, &in.price}, {7, &in.scale}};
  for (const auto& [column, text] : cells) SetCellText(row, column, *text);
  // The total stays empty until the totals are calculated, which RecalcAfterAdd can put off.
  SetCellText(row, 6, "");
  scrollToItem(item(row, 0));
  if (RecalcAfterAdd()) emit totalsWanted();
  if (atPosition) selectRow(row);
  // The box comes last, when the row is complete behind it.
  if (!message.empty()) ShowMessage(message);
}

void ItemGridPart::OnDeleteProductLine() {
  int r = SelectedRow();
  if (r < 0) return;
  removeRow(r);
  emit totalsWanted();
  // The log counts rows from 1, the grid from 0.
  LogToEventLog(0, "Produkteintrag Nr. " + std::to_string(r + 1) + " wurde gelöscht.");
  if (rowCount() == 0) return;
  // The row that moved up is selected, or the new last one: after deleting row 4 of 0 to 4, row 3.
  selectRow(std::min(r, rowCount() - 1));
}

void ItemGridPart::MoveRow(int from, int to) {
  // The row travels through the product input line, set after the removal: the selection
  // change the removal makes rewrites the line.
  const ProductInput keep = RowAsInput(*this, from);
  removeRow(from);
  SetProductEntry(keep);
  // The target counts rows after the removal. Moving row 2 down asks for 3: the old row 3 has
  // slipped to 2, and the moved one lands behind it.
  SetNextLinePosition(LinePosition::At(to));
  InsertProductLine();
  // Without this the next product added would go to the moved row's place and not to the end.
  SetNextLinePosition(LinePosition::Append());
}

void ItemGridPart::OnMoveProductUp() {
  int r = SelectedRow();
  // Covers the first row and no selection, which is -1.
  if (r <= 0) return;
  MoveRow(r, r - 1);
}

void ItemGridPart::OnMoveProductDown() {
  int r = SelectedRow();
  if (r < 0 || r + 1 >= rowCount()) return;
  MoveRow(r, r + 1);
}

// Works from the end and stops at the first row that is not removed; empty rows further up stay.
int ItemGridPart::RemoveEmptyProductLines() {
  while (RemoveLastRowIfEmpty()) emit totalsWanted();
  return rowCount();
}

// Second half of a change to the whole grid: the caller notes the open cell, commits it and hands
// the code in here. 0 means that none was open.
void ItemGridPart::ReopenAfter(int remembered) {
  if (remembered == 0) return;
  emit focusToPark();
  SetCurrentCell(remembered);
  BeginCellEditLater(remembered);
}

void ItemGridPart::OnRemoveLineBreaks() {
  int remembered = 0;
  if (CurrentCell() != 0) {
    remembered = CurrentCell();
    // Committed first, so that the open text loses its line breaks too and is not written back
    // over the changed cell later.
    OnKillfocusCellEditor();
  }
  for (int r = 0; r < rowCount(); ++r) SetCellText(r, 3, RemoveLineBreaks(CellText(r, 3)));
  ReopenAfter(remembered);
}

void ItemGridPart::ClearLines() {
  setRowCount(0);
  emit totalsWanted();
}

void ItemGridPart::GoToColumn(int column) {
  if (IsTextDocumentType(m_document->Type())) return;
  if ((column == 2 && Config().PRODUKTNUMMER == 0) || (column == 4 && Config().MWSTEDITIERBAR == 0)) {
    QApplication::beep();
    return;
  }
  // What the open cell holds is committed first, as Tab does, and its end re-enables what its
  // start disabled.
  if (CurrentCell() != 0) OnKillfocusCellEditor();
  int row = 0;
  if (rowCount() > 0) {
    // Without a selection the first row is used.
    row = std::max(0, SelectedRow());
  } else {
    // An empty grid gets a blank line, so that row 0 exists to be edited.
    SetProductEntry({});
    OnAddProductLine();
  }
  SetCurrentCell(MakeCellCode(row, column));
  BeginCellEditLater(CurrentCell());
}

void ItemGridPart::MoveCell(Move move) {
  const int type = m_document->Type();
  if (IsTextDocumentType(type)) return;
  // Read before the commit, which clears the current cell.
  int code = StartCell(*this);
  if (code == 0) return;
  OnKillfocusCellEditor();
  int row, column;
  SplitCellCode(code, row, column);
  const bool items = !IsDunningLetterType(type);
  switch (move) {
    case Move::Up: code = MakeCellCode(std::max(0, row - 1), column); break;
    // Down may go one row past the last, where OnBeginCellEdit adds a line; Up stops at row 0.
    case Move::Down: code = MakeCellCode(std::min(row + 1, rowCount()), column); break;
    case Move::Left:
      code = PrevCellCode(code);
      SplitCellCode(code, row, column);
      // Locked columns are passed over to the left: from 5 by way of 4 to 3, from 3 by way of 2 to
      // 1.
      if (items && column == 4 && Config().MWSTEDITIERBAR == 0) code = MakeCellCode(row, 3);
      if (items && column == 2 && Config().PRODUKTNUMMER == 0) code = MakeCellCode(row, 1);
      break;
    case Move::Right:
      code = NextCellCode(code);
      SplitCellCode(code, row, column);
      if (items && column == 4 && Config().MWSTEDITIERBAR == 0) code = MakeCellCode(row, 5);
      break;
  }
  SetCurrentCell(code);
  BeginCellEditLater(code);
}

void ItemGridPart::OnCellUp() { MoveCell(Move::Up); }
void ItemGridPart::OnCellDown() { MoveCell(Move::Down); }
void ItemGridPart::OnCellLeft() { MoveCell(Move::Left); }
void ItemGridPart::OnCellRight() { MoveCell(Move::Right); }

void ItemGridPart::OnCellBackTab() {
  if (QApplication::focusWidget() == m_editor) OnCellLeft();
}

void ItemGridPart::OnCellEditorTab(TabKey key) {
  const int type = m_document->Type();
  if (IsTextDocumentType(type) || CurrentCell() == 0) return;
  int row, column;
  SplitCellCode(CurrentCell(), row, column);
  // A product number just typed is looked up on Tab as on Enter.
  if (key == TabKey::Tab && column == 2 && !IsDunningLetterType(type)) {
    const std::string typed = GetCellEditText(CurrentCell()).text;
    // A number equal to the one in the cell is not searched again; Tab then just moves on.
    if (!Trim(typed).empty() && typed != CellText(row, 2)) {
      LookUpTypedProductNumber();
      return;
    }
  }
  // Worked out before the commit clears the current cell.
  int next = NextCellCode(CurrentCell());
  SplitCellCode(next, row, column);
  if (row >= rowCount()) {
    SetProductEntry({});
    OnAddProductLine();
  }
  OnKillfocusCellEditor();
  if (key == TabKey::Escape) {
    emit editorLeft();
    return;
  }
  if (row >= rowCount()) return;  // the new line was refused
  SetCurrentCell(next);
  BeginCellEditLater(next);
}

void ItemGridPart::OnGridClick(int row, int column) {
  const int type = m_document->Type();
  if (IsTextDocumentType(type)) return;
  if (row < 0 || row >= rowCount() || column <= 0 || column > 7) return;
  if (!IsDunningLetterType(type) && column == 6) {
    ShowMessage(
        "Die Gesamtsumme wird aus der Stückzahl und dem Einzelpreis automatisch berechnet und "
        "kann somit nicht verändert werden!");
    return;
  }
  SetCurrentCell(MakeCellCode(row, column));
  OnBeginCellEdit(MakeCellCode(row, column));
}

// Overwrites the selected row or, with none selected, adds a line; then the quantity is opened for
// editing.
void ItemGridPart::PutSelectionIntoGrid(const GridProduct& product) {
  int row = SelectedRow();
  if (row >= 0) {
    if (const Outcome rate = AcceptRateInRow(*this, m_document->Type(), row, product.vat);
        !rate.Ok()) {
      ShowMessage(rate.Message());
      return;
    }
    // A quantity the user typed before the product stays.
    const std::string kept = QuantityForTakenProduct(CellText(row, 1), product.quantity);
    const std::pair<int, const std::string*> cells[] = {
        {1, &kept}, {2, &product.number}, {3, &product.description},
        {4, &product.vat}, {5, &product.price}, {7, &product.priceScale}};
    for (const auto& [column, text] : cells) SetCellText(row, column, *text);
    emit totalsWanted();
  } else {
    SetProductEntry({product.quantity, product.number, product.description, product.vat,
                            product.price, product.priceScale});
    // A refused line shows only in the row count. In that case the entry is emptied and no cell is
    // opened.
    const int rowsBefore = rowCount();
    OnAddProductLine();
    if (rowCount() > rowsBefore) selectRow(rowCount() - 1);
    row = SelectedRow();
    if (row < 0 || rowCount() == rowsBefore) {
      SetProductEntry({});
      return;
    }
  }
  emit productTaken(row);
  m_editor->setFocus();
  SetCurrentCell(MakeCellCode(row, 1));
  SetProductHintPending(true);
  BeginCellEditLater(CurrentCell());
  // Emptied so that the product does not turn up again in the next line added.
  SetProductEntry({});
}

// Adding VAT is accepted just for gross documents and taking it off just for net ones; otherwise a
// message is shown and no price changes.
void ItemGridPart::ConvertPricesVat(VatConversion conversion) {
  const bool add = conversion == VatConversion::AddVat;
  bool gross = DocValues().grossMode != 0;
  if (add && !gross) {
    ShowMessage(
        "Das Aufrechen der MwSt. auf die Einzelproduktpreise ist nur für eine Bruttorechnung "
        "sinnvol!\n\nBitte ändern Sie den Rechnungstyp über den Konditionen-Dialog.");
    return;
  }
  if (!add && gross) {
    ShowMessage(
        "Das Abziehen der MwSt. auf die Einzelproduktpreise ist nur für eine Nettorechnung "
        "sinnvol!\n\nBitte ändern Sie den Rechnungstyp über den Konditionen-Dialog.");
    return;
  }
  int remembered = CurrentCell();
  // An open price has to be in its cell before the loop reads it. Each price is then converted
  // with the rate of its own row.
  if (remembered) OnKillfocusCellEditor();
  m_exchange->Take();
  for (int r = 0; r < rowCount(); ++r)
    SetCellText(r, 5, ConvertPriceVat(CellText(r, 5), CellText(r, 4), conversion));
  emit totalsWanted();
  ReopenAfter(remembered);
}

void ItemGridPart::OnFitDescriptionColumn() {
  // Measured while the editor still holds its text. An empty text measures 0, so the width is held
  // at 10 or more; the same call sets the line height, for an empty text 25 + 35 = 60.
  SetDescriptionEditWidth(std::max(10, CalcGridColumnWidths(DescriptionMeasure::EditorText)));
  if (CurrentCell() != 0) {
    // The open cell is closed and opened again so that the editor is laid out anew with the
    // changed width.
    int code = CurrentCell();
    OnKillfocusCellEditor();
    SetCurrentCell(code);
    BeginCellEditLater(code);
  }
}

}  // namespace kalvo
