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
#include "app/ui/EditorHooks.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/SearchState.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {


constexpr int kItemDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

// The cell the navigation starts from: the open one, else the last one edited.
int StartCell(const CKentoDlg& d) {
  if (d.CurrentCell != 0) return d.CurrentCell;
  if (d.LastEditedCellCode != 0) return d.LastEditedCellCode;
  int row = d.SelectedGridRow();
  return row < 0 ? 0 : MakeCellCode(row, 1);
}

void CopyRowToInput(CKentoDlg& d, int row) {
  d.m_strInputQuantity = d.GridText(row, 1);
  d.m_strInputProductNumber = d.GridText(row, 2);
  d.m_strInputDescription = d.GridText(row, 3);
  d.m_strInputVat = d.GridText(row, 4);
  d.m_strInputUnitPrice = d.GridText(row, 5);
  d.m_strInputExtra = d.GridText(row, 7);
}

// The number typed into the open number cell (a scanned EAN-13 code without its check digit)
// is committed and searched; a single hit is taken into the row.
void LookUpTypedProductNumber(CKentoDlg& d) {
  std::string text;
  d.GetCellEditText(d.CurrentCell, text);
  if (text.size() == 13) text = text.substr(0, 12);
  d.ControlAs<QTextEdit>(idc::CellEditor)->setPlainText(QString::number(LeadingInteger(text)));
  d.OnKillfocusCellEditor();
  SearchState().ProductSearchTakeSingle = 1;
  d.PostCommand(40080);
}

}  // namespace

void CKentoDlg::InsertEmptyGridRow(int row) {
  QTableWidget* grid = ItemGrid();
  grid->insertRow(row);
  auto* marker = new QTableWidgetItem;
  marker->setData(kItemDataRole, row);
  marker->setData(kImageRole, 21);
  grid->setItem(row, 0, marker);
}

void CKentoDlg::OnAddProductLine() {
  UpdateData(true);
  ProductInput in{m_strInputQuantity, m_strInputProductNumber, m_strInputDescription,
                  m_strInputVat,      m_strInputUnitPrice,     m_strInputExtra};
  std::string message = PrepareProductRow(DocumentType, in);
  QTableWidget* grid = ItemGrid();
  bool atPosition = InsertPosition < 0;
  int row = atPosition ? std::min(-InsertPosition - 1, grid->rowCount()) : grid->rowCount();
  InsertEmptyGridRow(row);
  const std::pair<int, const std::string*> cells[] = {{1, &in.quantity}, {2, &in.number},
                                                      {3, &in.description}, {4, &in.vat},
                                                      {5, &in.price}, {7, &in.scale}};
  for (const auto& [column, text] : cells) SetGridText(row, column, *text);
  SetGridText(row, 6, "");
  grid->scrollToItem(grid->item(row, 0));
  if (RecalcAfterAdd) OnCalculateTotals();
  if (atPosition) grid->selectRow(row);
  if (!message.empty()) ShowMessage(message);
}

void CKentoDlg::OnDeleteProductLine() {
  QTableWidget* grid = ItemGrid();
  int r = SelectedGridRow();
  if (r < 0) return;
  grid->removeRow(r);
  OnCalculateTotals();
  LogToEventLog(0, "Produkteintrag Nr. " + std::to_string(r + 1) + " wurde gelöscht.");
  if (grid->rowCount() == 0) return;
  grid->selectRow(std::min(r, grid->rowCount() - 1));
}

void CKentoDlg::OnMoveProductUp() {
  int r = SelectedGridRow();
  if (r <= 0) return;
  // The row travels through the product input line.
  CopyRowToInput(*this, r);
  ProductInput keep{m_strInputQuantity, m_strInputProductNumber, m_strInputDescription,
                    m_strInputVat, m_strInputUnitPrice, m_strInputExtra};
  ItemGrid()->removeRow(r);
  m_strInputQuantity = keep.quantity, m_strInputProductNumber = keep.number;
  m_strInputDescription = keep.description, m_strInputVat = keep.vat;
  m_strInputUnitPrice = keep.price, m_strInputExtra = keep.scale;
  InsertPosition = -r;
  OnAddProductLine();
  InsertPosition = 0;
}

void CKentoDlg::OnMoveProductDown() {
  int r = SelectedGridRow();
  if (r < 0 || r + 1 >= ItemGrid()->rowCount()) return;
  CopyRowToInput(*this, r);
  ProductInput keep{m_strInputQuantity, m_strInputProductNumber, m_strInputDescription,
                    m_strInputVat, m_strInputUnitPrice, m_strInputExtra};
  InsertPosition = -r - 2;
  ItemGrid()->removeRow(r);
  m_strInputQuantity = keep.quantity, m_strInputProductNumber = keep.number;
  m_strInputDescription = keep.description, m_strInputVat = keep.vat;
  m_strInputUnitPrice = keep.price, m_strInputExtra = keep.scale;
  OnAddProductLine();
  InsertPosition = 0;
}

void CKentoDlg::OnToggleProductListSize() {
  OnKillfocusCellEditor();
  if (IsCorrespondenceType(DocumentType)) return;
  LargeProductList = LargeProductList ? 0 : 1;
  LayoutMainView(LargeProductList == 1);
}

void CKentoDlg::GoToColumn(int column) {
  if (IsTextDocumentType(DocumentType)) return;
  if ((column == 2 && Config().PRODUKTNUMMER == 0) || (column == 4 && Config().MWSTEDITIERBAR == 0)) {
    QApplication::beep();
    return;
  }
  QTableWidget* grid = ItemGrid();
  int row = 0;
  if (grid->rowCount() > 0) {
    row = std::max(0, SelectedGridRow());
  } else {
    OnResetProductLine();
    OnAddProductLine();
  }
  CurrentCell = MakeCellCode(row, column);
  PostDialogMessage(kMsgBeginCellEdit, CurrentCell);
}

namespace {

enum class Move { Up, Down, Left, Right };

void MoveCell(CKentoDlg& d, Move move) {
  if (IsTextDocumentType(d.DocumentType)) return;
  int code = StartCell(d);
  if (code == 0) return;
  d.OnKillfocusCellEditor();
  int row, column;
  SplitCellCode(code, row, column);
  const bool items = !IsDunningLetterType(d.DocumentType);
  switch (move) {
    case Move::Up: code = MakeCellCode(std::max(0, row - 1), column); break;
    case Move::Down: code = MakeCellCode(std::min(row + 1, d.ItemGrid()->rowCount()), column); break;
    case Move::Left:
      code = PrevCellCode(code);
      SplitCellCode(code, row, column);
      if (items && column == 4 && Config().MWSTEDITIERBAR == 0) code = MakeCellCode(row, 3);
      if (items && column == 2 && Config().PRODUKTNUMMER == 0) code = MakeCellCode(row, 1);
      break;
    case Move::Right:
      code = NextCellCode(code);
      SplitCellCode(code, row, column);
      if (items && column == 4 && Config().MWSTEDITIERBAR == 0) code = MakeCellCode(row, 5);
      break;
  }
  d.CurrentCell = code;
  d.PostDialogMessage(kMsgBeginCellEdit, code);
}

}  // namespace

void CKentoDlg::OnCellUp() { MoveCell(*this, Move::Up); }
void CKentoDlg::OnCellDown() { MoveCell(*this, Move::Down); }
void CKentoDlg::OnCellLeft() { MoveCell(*this, Move::Left); }
void CKentoDlg::OnCellRight() { MoveCell(*this, Move::Right); }

void CKentoDlg::OnCellBackTab() {
  if (QApplication::focusWidget() == Control(idc::CellEditor)) OnCellLeft();
}

void CKentoDlg::OnCellEditorTab(bool escape) {
  if (IsTextDocumentType(DocumentType) || CurrentCell == 0) return;
  int row, column;
  SplitCellCode(CurrentCell, row, column);
  // A product number just typed is looked up on Tab as on Enter.
  if (!escape && column == 2 && !IsDunningLetterType(DocumentType)) {
    std::string typed;
    GetCellEditText(CurrentCell, typed);
    if (!Trim(typed).empty() && typed != GridText(row, 2)) {
      LookUpTypedProductNumber(*this);
      return;
    }
  }
  int next = NextCellCode(CurrentCell);
  SplitCellCode(next, row, column);
  if (row >= ItemGrid()->rowCount()) {
    OnResetProductLine();
    OnAddProductLine();
  }
  OnKillfocusCellEditor();
  if (escape) {
    Control(idc::SearchButton)->setFocus();
    if (productPanel_) productPanel_->hide();
    return;
  }
  CurrentCell = next;
  PostDialogMessage(kMsgBeginCellEdit, next);
}

void CKentoDlg::OnGridClick(int row, int column) {
  if (IsTextDocumentType(DocumentType)) return;
  if (row < 0 || row >= ItemGrid()->rowCount() || column <= 0 || column > 7) return;
  if (!IsDunningLetterType(DocumentType) && column == 6) {
    ShowMessage(
        "Die Gesamtsumme wird aus der Stückzahl und dem Einzelpreis automatisch berechnet und "
        "kann somit nicht verändert werden!");
    return;
  }
  CurrentCell = MakeCellCode(row, column);
  OnBeginCellEdit(CurrentCell);
}

void CKentoDlg::OnEnterKey() {
  UpdateData(true);
  QWidget* focus = QApplication::focusWidget();
  if (focus == Control(idc::Recipient1)) {
    SearchAddressByCustomerNumber(*this, ContactLineCustomerNumber(Recipient().m_strRecipient1));
    return;
  }
  if (focus != Control(idc::CellEditor) || CurrentCell == 0) return;
  int row, column;
  SplitCellCode(CurrentCell, row, column);
  if (column != 2) return;
  LookUpTypedProductNumber(*this);
}

int CKentoDlg::PutSelectionIntoGrid(const std::string& quantity, const std::string& number,
                                    const std::string& description, const std::string& vat,
                                    const std::string& price, const std::string& priceScale) {
  QTableWidget* grid = ItemGrid();
  int row = SelectedGridRow();
  if (row >= 0) {
    // A quantity the user typed before the product stays.
    const std::string kept = QuantityForTakenProduct(GridText(row, 1), quantity);
    const std::pair<int, const std::string*> cells[] = {{1, &kept}, {2, &number},
                                                        {3, &description}, {4, &vat},
                                                        {5, &price}, {7, &priceScale}};
    for (const auto& [column, text] : cells) SetGridText(row, column, *text);
    OnCalculateTotals();
  } else {
    m_strInputQuantity = quantity, m_strInputProductNumber = number;
    m_strInputDescription = description, m_strInputVat = vat;
    m_strInputUnitPrice = price, m_strInputExtra = priceScale;
    OnAddProductLine();
    if (grid->rowCount() > 0) grid->selectRow(grid->rowCount() - 1);
    row = SelectedGridRow();
    if (row < 0) {
      OnResetProductLine();
      return 0;
    }
  }
  Control(idc::CellEditor)->setFocus();
  CurrentCell = MakeCellCode(row, 1);
  ProductHintPending = true;
  PostDialogMessage(kMsgBeginCellEdit, CurrentCell);
  OnResetProductLine();
  return 0;
}

void CKentoDlg::ConvertPricesVat(bool add) {
  bool gross = DocValues().GrossMode != 0;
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
  int remembered = CurrentCell;
  if (remembered) OnKillfocusCellEditor();
  UpdateData(true);
  for (int r = 0; r < ItemGrid()->rowCount(); ++r)
    SetGridText(r, 5, ConvertPriceVat(GridText(r, 5), GridText(r, 4), add));
  OnCalculateTotals();
  if (remembered) {
    Control(idc::Recipient1)->setFocus();
    CurrentCell = remembered;
    PostDialogMessage(kMsgBeginCellEdit, remembered);
  }
}

void CKentoDlg::OnFitDescriptionColumn() {
  DescriptionEditWidth = std::max(10, CalcGridColumnWidths(2));
  if (CurrentCell != 0) {
    int code = CurrentCell;
    OnKillfocusCellEditor();
    CurrentCell = code;
    PostDialogMessage(kMsgBeginCellEdit, code);
  }
}

}  // namespace kalvo
