// Row and cell operations of the item grid: adding, deleting and moving rows, going to a column,
// moving the cell editor, clicks, Enter, the large product list, taking a product from the
// selection and adding or removing VAT on the unit prices.
#include <QApplication>
#include <QTableWidget>
#include <QTextEdit>

#include "documents/DocumentValues.h"
#include "app/editor/CellCodes.h"
#include "app/editor/CellText.h"
#include "app/ui/AddressSearchCommands.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CProduktStrg.h"
#include "app/ui/EditorLayoutAndSelection.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/SearchState.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// The cell the navigation starts from: the open one, else the last one edited.
int StartCell(const ItemGridPart& grid) {
  // Code 0 means that there is no cell, so each source is tried only when the one before gives
  // none. A selected row counts with its column 1; without one the result is 0 and MoveCell does
  // nothing.
  if (grid.CurrentCell() != 0) return grid.CurrentCell();
  if (grid.LastEditedCell() != 0) return grid.LastEditedCell();
  int row = grid.SelectedRow();
  return row < 0 ? 0 : MakeCellCode(row, 1);
}

// Column 6, the line total, is left out: OnAddProductLine writes it empty, and it follows from the
// other columns.
void CopyRowToInput(CKentoDlg& d, int row) {
  const ItemGridPart& grid = *d.ItemGrid();
  d.m_strInputQuantity = grid.CellText(row, 1);
  d.m_strInputProductNumber = grid.CellText(row, 2);
  d.m_strInputDescription = grid.CellText(row, 3);
  d.m_strInputVat = grid.CellText(row, 4);
  d.m_strInputUnitPrice = grid.CellText(row, 5);
  d.m_strInputExtra = grid.CellText(row, 7);
}

// The number typed into the open number cell (a scanned EAN-13 code without its check digit)
// is committed and searched; a single hit is taken into the row.
void LookUpTypedProductNumber(CKentoDlg& d) {
  std::string text;
  d.GetCellEditText(d.ItemGrid()->CurrentCell(), text);
  if (text.size() == 13) text = text.substr(0, 12);
  d.ControlAs<QTextEdit>(idc::CellEditor)->setPlainText(QString::number(LeadingInteger(text)));
  // Closing the editor commits its text, so the shortened number has to be in the editor before
  // this call, and the search is posted only after it.
  d.OnKillfocusCellEditor();
  SearchState().ProductSearchTakeSingle = 1;
  d.PostCommand(40080);
}

}  // namespace

void CKentoDlg::OnAddProductLine() {
  UpdateData(true);
  ProductInput in{m_strInputQuantity, m_strInputProductNumber, m_strInputDescription,
                  m_strInputVat,      m_strInputUnitPrice,     m_strInputExtra};
  // The message does not stop the line from being added; it is shown at the very end, when the row
  // already stands in the grid.
  std::string message = PrepareProductRow(DocumentType, in);
  ItemGridPart* grid = ItemGrid();
  const LinePosition position = grid->NextLinePosition();
  const bool atPosition = !position.append;
  // A position beyond the end is limited to the row count: with 3 rows, position 5 inserts at
  // index 3, which is the end.
  int row = atPosition ? std::min(position.row, grid->rowCount()) : grid->rowCount();
  grid->InsertEmptyRow(row);
  const std::pair<int, const std::string*> cells[] = {{1, &in.quantity}, {2, &in.number},
                                                      {3, &in.description}, {4, &in.vat},
                                                      {5, &in.price}, {7, &in.scale}};
  for (const auto& [column, text] : cells) grid->SetCellText(row, column, *text);
  grid->SetCellText(row, 6, "");
  grid->scrollToItem(grid->item(row, 0));
  if (grid->RecalcAfterAdd()) OnCalculateTotals();
  if (atPosition) grid->selectRow(row);
  if (!message.empty()) ShowMessage(message);
}

void CKentoDlg::OnDeleteProductLine() {
  ItemGridPart* grid = ItemGrid();
  int r = grid->SelectedRow();
  if (r < 0) return;
  grid->removeRow(r);
  OnCalculateTotals();
  LogToEventLog(0, "Produkteintrag Nr. " + std::to_string(r + 1) + " wurde gelöscht.");
  if (grid->rowCount() == 0) return;
  // The row that followed has moved up to index r and is selected next. After deleting the last of
  // 3 rows, r = 2 becomes min(2, 1) = 1. An empty grid has returned before, as the index would be
  // -1.
  grid->selectRow(std::min(r, grid->rowCount() - 1));
}

void CKentoDlg::OnMoveProductUp() {
  int r = ItemGrid()->SelectedRow();
  // Row 0 cannot go higher, and -1 means that no row is selected.
  if (r <= 0) return;
  // The row travels through the product input line.
  CopyRowToInput(*this, r);
  // The input members are set again from this copy after the row is removed, so whatever changes
  // them during the removal does not reach the row that is put back.
  ProductInput keep{m_strInputQuantity, m_strInputProductNumber, m_strInputDescription,
                    m_strInputVat, m_strInputUnitPrice, m_strInputExtra};
  ItemGrid()->removeRow(r);
  m_strInputQuantity = keep.quantity, m_strInputProductNumber = keep.number;
  m_strInputDescription = keep.description, m_strInputVat = keep.vat;
  m_strInputUnitPrice = keep.price, m_strInputExtra = keep.scale;
  // Of A, B, C with r = 2, the removal leaves A, B and the insertion at 1 gives A, C, B. The
  // position must return to Append afterwards, or the next new line would be inserted there as
  // well.
  ItemGrid()->SetNextLinePosition(LinePosition::At(r - 1));
  OnAddProductLine();
  ItemGrid()->SetNextLinePosition(LinePosition::Append());
}

void CKentoDlg::OnMoveProductDown() {
  int r = ItemGrid()->SelectedRow();
  if (r < 0 || r + 1 >= ItemGrid()->rowCount()) return;
  CopyRowToInput(*this, r);
  ProductInput keep{m_strInputQuantity, m_strInputProductNumber, m_strInputDescription,
                    m_strInputVat, m_strInputUnitPrice, m_strInputExtra};
  // After the removal the next row has moved up to r, so r + 1 is the place behind it: of A, B, C
  // with r = 0, B, C remain and the insertion at 1 gives B, A, C.
  ItemGrid()->SetNextLinePosition(LinePosition::At(r + 1));
  ItemGrid()->removeRow(r);
  m_strInputQuantity = keep.quantity, m_strInputProductNumber = keep.number;
  m_strInputDescription = keep.description, m_strInputVat = keep.vat;
  m_strInputUnitPrice = keep.price, m_strInputExtra = keep.scale;
  OnAddProductLine();
  ItemGrid()->SetNextLinePosition(LinePosition::Append());
}

void CKentoDlg::OnToggleProductListSize() {
  // An open cell is committed before the layout changes. This also happens for correspondence
  // types, which then keep their list size.
  OnKillfocusCellEditor();
  if (IsCorrespondenceType(DocumentType)) return;
  ItemGrid()->SetLargeList(!ItemGrid()->LargeList());
  LayoutMainView(ItemGrid()->LargeList());
}

void CKentoDlg::GoToColumn(int column) {
  if (IsTextDocumentType(DocumentType)) return;
  // Columns 2 and 4 can be closed by a configuration value of 0. The command then only beeps, and
  // an open cell stays as it is.
  if ((column == 2 && Config().PRODUKTNUMMER == 0) || (column == 4 && Config().MWSTEDITIERBAR == 0)) {
    QApplication::beep();
    return;
  }
  ItemGridPart* grid = ItemGrid();
  int row = 0;
  if (grid->rowCount() > 0) {
    // Without a selection SelectedRow is negative, and the first row is used.
    row = std::max(0, grid->SelectedRow());
  } else {
    // An empty grid has no cell to open. The input line is reset first so that the added line does
    // not repeat an earlier product, and row stays 0.
    OnResetProductLine();
    OnAddProductLine();
  }
  grid->SetCurrentCell(MakeCellCode(row, column));
  PostDialogMessage(kMsgBeginCellEdit, grid->CurrentCell());
}

namespace {

enum class Move { Up, Down, Left, Right };

void MoveCell(CKentoDlg& d, Move move) {
  if (IsTextDocumentType(d.DocumentType)) return;
  // Read before the editor is closed, because the step is counted from the cell that was open.
  int code = StartCell(*d.ItemGrid());
  if (code == 0) return;
  d.OnKillfocusCellEditor();
  int row, column;
  SplitCellCode(code, row, column);
  const bool items = !IsDunningLetterType(d.DocumentType);
  switch (move) {
    // In the first row Up stays in the same cell, as the row is limited to 0.
    case Move::Up: code = MakeCellCode(std::max(0, row - 1), column); break;
    case Move::Down: code = MakeCellCode(std::min(row + 1, d.ItemGrid()->rowCount()), column); break;
    case Move::Left:
      code = PrevCellCode(code);
      SplitCellCode(code, row, column);
      // A step that lands on a closed column goes on to its left neighbour: column 4 becomes 3,
      // column 2 becomes 1. Dunning letters are excepted, since these settings apply to item lines
      // only.
      if (items && column == 4 && Config().MWSTEDITIERBAR == 0) code = MakeCellCode(row, 3);
      if (items && column == 2 && Config().PRODUKTNUMMER == 0) code = MakeCellCode(row, 1);
      break;
    case Move::Right:
      code = NextCellCode(code);
      SplitCellCode(code, row, column);
      // Going right, a closed VAT column is passed over to the unit price in column 5.
      if (items && column == 4 && Config().MWSTEDITIERBAR == 0) code = MakeCellCode(row, 5);
      break;
  }
  d.ItemGrid()->SetCurrentCell(code);
  d.PostDialogMessage(kMsgBeginCellEdit, code);
}

}  // namespace

void CKentoDlg::OnCellUp() { MoveCell(*this, Move::Up); }
void CKentoDlg::OnCellDown() { MoveCell(*this, Move::Down); }
void CKentoDlg::OnCellLeft() { MoveCell(*this, Move::Left); }
void CKentoDlg::OnCellRight() { MoveCell(*this, Move::Right); }

void CKentoDlg::OnCellBackTab() {
  // The command can arrive while another control has the focus; it then does nothing.
  if (QApplication::focusWidget() == Control(idc::CellEditor)) OnCellLeft();
}

void CKentoDlg::OnCellEditorTab(bool escape) {
  ItemGridPart* grid = ItemGrid();
  if (IsTextDocumentType(DocumentType) || grid->CurrentCell() == 0) return;
  int row, column;
  SplitCellCode(grid->CurrentCell(), row, column);
  // A product number just typed is looked up on Tab as on Enter.
  if (!escape && column == 2 && !IsDunningLetterType(DocumentType)) {
    std::string typed;
    GetCellEditText(grid->CurrentCell(), typed);
    // Only a number that is not blank and differs from the cell's text is looked up. Tabbing
    // across a finished row therefore moves on without a new search.
    if (!Trim(typed).empty() && typed != grid->CellText(row, 2)) {
      LookUpTypedProductNumber(*this);
      return;
    }
  }
  int next = NextCellCode(grid->CurrentCell());
  SplitCellCode(next, row, column);
  // The step after the last cell leads into a row that does not exist yet, so an empty line is
  // added before that cell can be opened.
  if (row >= grid->rowCount()) {
    OnResetProductLine();
    OnAddProductLine();
  }
  OnKillfocusCellEditor();
  if (escape) {
    Control(idc::SearchButton)->setFocus();
    if (productPanel_) productPanel_->hide();
    return;
  }
  // next was worked out before the editor was closed; it is made the current cell again here and
  // then opened through the message.
  grid->SetCurrentCell(next);
  PostDialogMessage(kMsgBeginCellEdit, next);
}

void CKentoDlg::OnGridClick(int row, int column) {
  if (IsTextDocumentType(DocumentType)) return;
  // Column 0 has no editor, and a position outside the grid's rows is ignored.
  if (row < 0 || row >= ItemGrid()->rowCount() || column <= 0 || column > 7) return;
  // In item documents column 6 is computed, so the click is answered with an explanation. In
  // dunning letters the same column can be edited.
  if (!IsDunningLetterType(DocumentType) && column == 6) {
    ShowMessage(
        "Die Gesamtsumme wird aus der Stückzahl und dem Einzelpreis automatisch berechnet und "
        "kann somit nicht verändert werden!");
    return;
  }
  ItemGrid()->SetCurrentCell(MakeCellCode(row, column));
  OnBeginCellEdit(MakeCellCode(row, column));
}

void CKentoDlg::OnEnterKey() {
  // The fields are taken over first, because the address search reads the contact line from the
  // member and would otherwise miss what was just typed.
  UpdateData(true);
  QWidget* focus = QApplication::focusWidget();
  if (focus == Control(idc::Recipient1)) {
    SearchAddressByCustomerNumber(*this, ContactLineCustomerNumber(Recipient().m_strRecipient1));
    return;
  }
  if (focus != Control(idc::CellEditor) || ItemGrid()->CurrentCell() == 0) return;
  int row, column;
  SplitCellCode(ItemGrid()->CurrentCell(), row, column);
  if (column != 2) return;
  LookUpTypedProductNumber(*this);
}

// Puts a chosen product into the selected row, or into a new line when none is selected, and then
// opens the quantity cell of that row. The result is 0 on every path.
int CKentoDlg::PutSelectionIntoGrid(const std::string& quantity, const std::string& number,
                                    const std::string& description, const std::string& vat,
                                    const std::string& price, const std::string& priceScale) {
  ItemGridPart* grid = ItemGrid();
  int row = grid->SelectedRow();
  if (row >= 0) {
    // A quantity the user typed before the product stays.
    const std::string kept = QuantityForTakenProduct(grid->CellText(row, 1), quantity);
    const std::pair<int, const std::string*> cells[] = {{1, &kept}, {2, &number},
                                                        {3, &description}, {4, &vat},
                                                        {5, &price}, {7, &priceScale}};
    for (const auto& [column, text] : cells) grid->SetCellText(row, column, *text);
    OnCalculateTotals();
  } else {
    // The new line is built by OnAddProductLine from the input members, so the values have to pass
    // through them.
    m_strInputQuantity = quantity, m_strInputProductNumber = number;
    m_strInputDescription = description, m_strInputVat = vat;
    m_strInputUnitPrice = price, m_strInputExtra = priceScale;
    OnAddProductLine();
    // The new row is selected so that its index can be read back. If there is still no selection,
    // the input line is cleared and no cell is opened.
    if (grid->rowCount() > 0) grid->selectRow(grid->rowCount() - 1);
    row = grid->SelectedRow();
    if (row < 0) {
      OnResetProductLine();
      return 0;
    }
  }
  Control(idc::CellEditor)->setFocus();
  grid->SetCurrentCell(MakeCellCode(row, 1));
  grid->SetProductHintPending(true);
  PostDialogMessage(kMsgBeginCellEdit, grid->CurrentCell());
  // Clears the input line, so the next line added does not start with this product's values.
  OnResetProductLine();
  return 0;
}

void CKentoDlg::ConvertPricesVat(bool add) {
  bool gross = DocValues().GrossMode != 0;
  // Each direction needs the matching price mode: adding VAT requires gross prices, removing it
  // net prices. In the other case nothing is changed.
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
  ItemGridPart* grid = ItemGrid();
  int remembered = grid->CurrentCell();
  // An open cell is committed first, so a price still being typed is converted with the others and
  // cannot overwrite its converted value later.
  if (remembered) OnKillfocusCellEditor();
  UpdateData(true);
  for (int r = 0; r < grid->rowCount(); ++r)
    grid->SetCellText(r, 5, ConvertPriceVat(grid->CellText(r, 5), grid->CellText(r, 4), add));
  OnCalculateTotals();
  // The cell that was open before the conversion is opened again, now with the converted text.
  if (remembered) {
    Control(idc::Recipient1)->setFocus();
    grid->SetCurrentCell(remembered);
    PostDialogMessage(kMsgBeginCellEdit, remembered);
  }
}

void CKentoDlg::OnFitDescriptionColumn() {
  ItemGridPart* grid = ItemGrid();
  // The width does not fall below 10, whatever the measurement gives.
  grid->SetDescriptionEditWidth(std::max(10, CalcGridColumnWidths(DescriptionMeasure::EditorText)));
  if (grid->CurrentCell() != 0) {
    // The code is kept across the closing, so that the same cell can be reopened with the new
    // width.
    int code = grid->CurrentCell();
    OnKillfocusCellEditor();
    grid->SetCurrentCell(code);
    PostDialogMessage(kMsgBeginCellEdit, code);
  }
}

}  // namespace kalvo
