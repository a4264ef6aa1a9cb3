// The item grid: cells edited in place by the cell editor laid over them, the commit of an edit,
// the product-entry panel beside the editor, the product input line that follows the selected
// row, the grid's context menu and the totals after every change.
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QTextEdit>
#include <algorithm>

#include "documents/EditorTotals.h"
#include "app/ui/ItemGridLines.h"
#include "app/editor/CellCodes.h"
#include "app/editor/CellText.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "app/ui/CProduktStrg.h"
#include "app/ui/CMyDatum.h"
#include "app/ui/EditorHooks.h"
#include "documents/DocumentValues.h"
#include "core/DateHelpers.h"
#include "core/EditLines.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

constexpr int kItemDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kImageSelected = 20, kImageNotSelected = 21;

bool RightAligned(int column) { return column == 1 || column >= 5; }

// Grid columns 1 to 7 and the line texts they hold.
constexpr std::pair<int, std::string ItemLine::*> kLineColumns[] = {
    {1, &ItemLine::QuantityText}, {2, &ItemLine::KURZBEZ},   {3, &ItemLine::BEZEICH},
    {4, &ItemLine::VatText},      {5, &ItemLine::PriceText}, {6, &ItemLine::TotalText},
    {7, &ItemLine::STAFFEL}};

QTextEdit* CellEditor(const CKentoDlg& d) { return d.ControlAs<QTextEdit>(idc::CellEditor); }

std::vector<std::string> EditorTextLines(const CKentoDlg& d) {
  return EditorLines(CellEditor(d)->toPlainText().toStdString());
}

void EnableGridGroup(CKentoDlg& d, bool enable, int column) {
  for (int id : {idc::ItemGrid, idc::Subtotal1, idc::DiscountAmount, idc::Subtotal2, idc::VatAmount,
                 idc::SkontoAmount, idc::FinalAmount})
    d.Control(id)->setEnabled(enable);
  if (column == 3) d.Control(idc::OverviewList)->setEnabled(enable);
}

}  // namespace

std::vector<ItemLine> GridItemLines(const CKentoDlg& dlg) {
  std::vector<ItemLine> lines(size_t(dlg.ItemGrid()->rowCount()));
  for (size_t r = 0; r < lines.size(); ++r)
    for (const auto& [column, text] : kLineColumns) lines[r].*text = dlg.GridText(int(r), column);
  return lines;
}

EditorConditions TotalsConditions(const CKentoDlg& dlg) {
  EditorLayoutValues layout = EditorLayout();
  EditorConditions conditions;
  conditions.documentType = dlg.DocumentType;
  conditions.discountPercent = dlg.m_strDiscountPercent;
  conditions.skontoPercent = dlg.m_strSkontoPercent;
  conditions.grossMode = DocValues().GrossMode != 0;
  conditions.itemRowLines = dlg.m_nItemRowLines;
  conditions.paymentMethod = dlg.m_nPaymentMethod;
  conditions.duplexPrinting = layout.duplexPrinting;
  conditions.dunningFees = layout.dunningFees;
  return conditions;
}

std::string CKentoDlg::GridText(int row, int column) const {
  QTableWidgetItem* item = ItemGrid()->item(row, column);
  if (!item) return {};
  return item->text().replace("\n", "\r\n").toStdString();
}

void CKentoDlg::SetGridText(int row, int column, const std::string& text) {
  QTableWidget* grid = ItemGrid();
  if (row < 0 || row >= grid->rowCount() || column < 0 || column >= grid->columnCount()) return;
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    item->setTextAlignment((RightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    grid->setItem(row, column, item);
  }
  item->setText(QString::fromStdString(text).replace("\r\n", "\n"));
}

int CKentoDlg::SelectedGridRow() const {
  QModelIndexList rows = ItemGrid()->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.front().row();
}

void CKentoDlg::SetGridItemState(int row, int itemData, bool selected) {
  QTableWidget* grid = ItemGrid();
  if (row < 0 || row >= grid->rowCount()) return;
  QTableWidgetItem* item = grid->item(row, 0);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row, 0, item);
  }
  item->setText(QString());
  item->setData(kItemDataRole, itemData);
  item->setData(kImageRole, selected ? kImageSelected : kImageNotSelected);
}

void CKentoDlg::OnBeginCellEdit(int code) {
  if (IsTextDocumentType(DocumentType)) return;
  int row, column;
  SplitCellCode(code, row, column);
  if (row < 0 || column < 1 || column > 5) return;
  column = VisibleEditColumn(column, DocumentType);
  QTableWidget* grid = ItemGrid();
  // A new edit ends the one still open.
  if (CurrentCell != 0 && CurrentCell != code && !CellEditor(*this)->isHidden()) {
    OnKillfocusCellEditor();
    if (row >= grid->rowCount() + 1) row = grid->rowCount();
  }
  if (row >= grid->rowCount()) {
    // A move past the last row goes on in a new row.
    row = grid->rowCount();
    OnResetProductLine();
    m_strInputVat = Config().STANDARDMWST;
    OnAddProductLine();
    if (row >= grid->rowCount()) return;
  }
  CurrentCell = MakeCellCode(row, column);
  LastEditedCellCode = CurrentCell;
  QTextEdit* editor = CellEditor(*this);
  std::string text = CellEditorText(column, GridText(row, column), GridText(row, 7));

  grid->scrollToItem(grid->item(row, column) ? grid->item(row, column) : grid->item(row, 0));
  grid->clearSelection();
  grid->selectRow(row);
  QRect cell = grid->visualRect(grid->model()->index(row, column));
  int x0 = 0;
  for (int c = 0; c <= column; ++c) x0 += grid->columnWidth(c);
  int left = cell.left(), top = cell.top(), right = cell.right() + 1, bottom = cell.bottom() + 1;
  if (left == 0) right = x0;
  switch (column) {
    case 1: right += 20; left -= 10; bottom = top + EditLineHeight; break;
    case 2: right += 30; bottom = top + EditLineHeight; break;
    case 3:
      right = left + DescriptionEditWidth + 35;
      bottom = top + (MaxWindowHeight == 600 ? 3 : 6) * EditLineHeight;
      break;
    case 5: right += 40; bottom = top + EditLineHeight; break;
    default: bottom = top + EditLineHeight; break;
  }
  // The editor stays over the grid: taller than the room below the row, it moves up (as far as
  // the grid's top) and is cut at the grid's bottom, never lying over the overview below.
  const int room = grid->viewport()->height();
  if (bottom > room) {
    const int up = std::min(bottom - room, top);
    top -= up;
    bottom = std::min(bottom - up, room);
  }
  QPoint g = grid->viewport()->mapTo(editor->parentWidget(), QPoint(0, 0));
  QRect place(QPoint(left + g.x(), top + g.y() + 1), QPoint(right + g.x() + 10 - 1, bottom + g.y() + 3 - 1));
  editor->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));

  if (IsDunningLetterType(DocumentType) && column == 1) {
    int date = PickDate(this, ParseDateText(GridText(row, 1)),
                                      editor->parentWidget()->mapToGlobal(place.topLeft()));
    if (date != 0) SetGridText(row, 1, FormatDateText(date, 0));
    CurrentCell = NextCellCode(CurrentCell);
    PostDialogMessage(kMsgBeginCellEdit, CurrentCell);
    return;
  }
  editor->setGeometry(place);
  ShowProductPanel(0, column);
  editor->show();
  editor->raise();
  editor->setFocus(Qt::OtherFocusReason);
  editor->moveCursor(QTextCursor::End);
}

int CKentoDlg::GetCellEditText(int code, std::string& text) {
  int row, column;
  SplitCellCode(code, row, column);
  text = JoinEditLines(EditorTextLines(*this));
  return column;
}

void CKentoDlg::OnKillfocusCellEditor() {
  QTextEdit* editor = CellEditor(*this);
  // A hidden editor holds the text of an edit already committed (the cell code may already name
  // the next cell to open): nothing to write back.
  if (CurrentCell < 1 || committing_ || editor->isHidden()) {
    if (!committing_) editor->hide();
    return;
  }
  committing_ = true;
  UpdateData(true);
  int row, column;
  SplitCellCode(CurrentCell, row, column);
  QTableWidget* grid = ItemGrid();
  bool rowExists = row < grid->rowCount();
  CellCommit commit = CommitCellText(DocumentType, column, EditorTextLines(*this),
                                     rowExists ? GridText(row, 1) : std::string(),
                                     rowExists ? GridText(row, column) : std::string());
  editor->setPlainText(QString::fromStdString(commit.editorText).replace("\r\n", "\n"));
  if (rowExists && commit.writeScale) SetGridText(row, 7, commit.scaleText);
  if (rowExists) SetGridText(row, column, commit.cellText);
  CurrentCell = 0;
  OnCalculateTotals();
  editor->hide();
  // The grid is enabled again on every road out of an edit, the total-price road included.
  ShowProductPanel(1, column);
  grid->setFocus();
  committing_ = false;
  if (commit.message.empty()) return;
  // A modal box opened inside a focus change is mapped before the focus has settled and may
  // stay unpainted: it comes once the change is done.
  if (inEditorFocusOut_)
    QTimer::singleShot(0, this, [message = commit.message] { ShowMessage(message); });
  else
    ShowMessage(commit.message);
}

int CKentoDlg::ShowProductPanel(int ended, int column) {
  CProduktStrg* panel = productPanel_;
  if (ended == 1) {
    if (panel) {
      int pending = panel->ActionCode();
      if ((pending < 1 || pending > 11) && CurrentCell == 0) {
        StartTimer1(120);
        panel->SetActionCode(99);
      }
    }
    EnableGridGroup(*this, true, column);
    return 1;
  }
  if (panel) {
    QPoint at(546, 231);
    if (MaxWindowHeight > 12600) {
      QRect e = CellEditor(*this)->geometry();
      int d = column == 3 ? 100 + (MaxWindowHeight == 600 ? 10 : 0) + (MaxWindowHeight <= 768 ? 70 : 0) : 0;
      at = mapToGlobal(QPoint(e.right() + (MaxWindowHeight == 600 ? 30 : 100), e.bottom() - d));
    }
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->move(at);
    panel->resize(268, 214);
    panel->SetActionCode(99);
    if (!IsDunningLetterType(DocumentType) && ExtendedProductInput == 1) panel->show();
  }
  EnableGridGroup(*this, false, column);
  return 0;
}

QMenu* CKentoDlg::BuildGridContextMenu() {
  auto* menu = new QMenu("Produktliste", this);
  menu->setObjectName("211");
  static const std::pair<int, const char*> kItems[] = {
      {40129, "Entsprechend mehrerer MwSt. Sätze wird die Spaltenbreite 'Bezeichnung' angepaßt\tSTRG-W"},
      {40130, "Zeilenumbrüche in der Spalte 'Bezeichnung' entfernen\tSTRG-U"},
      {40134, "Die Mehrwertsteuer für eine Bruttorechnung aufrechnen"},
      {40135, "Die Mehrwertsteuer für eine Nettorechnung abziehen"},
  };
  for (const auto& [id, text] : kItems) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setData(id);
    int command = id;
    connect(a, &QAction::triggered, this, [this, command] { OnCommand(command); });
  }
  return menu;
}

void CKentoDlg::OnGridContextMenu() {
  GridMenuOpen = true;
  QMenu* menu = BuildGridContextMenu();
  menu->exec(QCursor::pos());
  menu->deleteLater();
  GridMenuOpen = false;
}

void CKentoDlg::OnResetProductFields() {
  for (std::string* s : {&m_strInputQuantity, &m_strInputProductNumber, &m_strInputDescription,
                         &m_strInputUnitPrice, &m_strInputVat})
    s->clear();
}

void CKentoDlg::OnResetProductLine() {
  OnResetProductFields();
  m_strInputExtra.clear();
}

void CKentoDlg::OnClearProductList() {
  OnResetProductFields();
  ItemGrid()->setRowCount(0);
  OnCalculateTotals();
  if (DocumentType == kReceipt) {
    MessageEditor()->setPlainText(QString::fromStdString(Config().QUITTUNGVORLAGE).replace("\r\n", "\n"));
  } else if (IsCorrespondenceType(DocumentType)) {
    MessageEditor()->clear();
  } else {
    return;
  }
  m_strSubject.clear();
  if (auto* subject = Control(idc::Subject)) subject->setProperty("text", QString());
}

int CKentoDlg::RemoveEmptyProductLines() {
  QTableWidget* grid = ItemGrid();
  for (int r = grid->rowCount() - 1; r >= 0; --r) {
    if (!IsEmptyProductRow(GridText(r, 1), GridText(r, 2), GridText(r, 3), GridText(r, 5))) break;
    grid->removeRow(r);
    OnCalculateTotals();
  }
  return grid->rowCount();
}

void CKentoDlg::OnRemoveLineBreaks() {
  int remembered = 0;
  if (CurrentCell != 0) {
    remembered = CurrentCell;
    OnKillfocusCellEditor();
  }
  for (int r = 0; r < ItemGrid()->rowCount(); ++r) SetGridText(r, 3, RemoveLineBreaks(GridText(r, 3)));
  if (remembered != 0) {
    Control(idc::Recipient1)->setFocus();
    CurrentCell = remembered;
    PostDialogMessage(kMsgBeginCellEdit, remembered);
  }
}

void CKentoDlg::OnToggleExtendedProductInput() {
  if (ExtendedProductInput == 1) {
    ExtendedProductInput = 0;
    if (productPanel_) productPanel_->hide();
    StoreValueString(kValueExtendedProductInput, "1");
  } else {
    ExtendedProductInput = 1;
    StoreValueString(kValueExtendedProductInput, "0");
    if (productPanel_) productPanel_->show();
  }
}

void CKentoDlg::OnCalculateTotals() {
  std::vector<ItemLine> rows = GridItemLines(*this);
  EditorConditions conditions = TotalsConditions(*this);
  EditorTotals totals = CalculateEditorTotals(rows, conditions);
  m_strDiscountPercent = conditions.discountPercent;
  m_strSkontoPercent = conditions.skontoPercent;
  // The totals rewrite hours, scaled prices and line totals.
  const std::pair<int, std::string ItemLine::*> rewritten[] = {
      {1, &ItemLine::QuantityText}, {5, &ItemLine::PriceText}, {6, &ItemLine::TotalText}};
  for (size_t r = 0; r < rows.size(); ++r)
    for (const auto& [column, text] : rewritten)
      if (rows[r].*text != GridText(int(r), column)) SetGridText(int(r), column, rows[r].*text);
  m_strSubtotal1 = totals.sumText;
  m_strDiscountAmount = totals.discountText;
  m_strSubtotal2 = totals.subtotalText;
  m_strVatAmount = totals.taxText;
  m_strSkontoAmount = totals.skontoText;
  m_strFinalAmount = totals.finalText;
  const std::pair<int, const std::string*> fields[] = {
      {idc::Subtotal1, &m_strSubtotal1},       {idc::DiscountAmount, &m_strDiscountAmount},
      {idc::Subtotal2, &m_strSubtotal2},       {idc::VatAmount, &m_strVatAmount},
      {idc::SkontoAmount, &m_strSkontoAmount}, {idc::FinalAmount, &m_strFinalAmount}};
  // Only the total fields are written: the recipient fields may hold typing not yet taken.
  for (const auto& [id, text] : fields) Control(id)->setProperty("text", QString::fromStdString(*text));
  if (!totals.statusText.empty()) {
    StatusLine()->SetBkColor(long(NextListRowColour()));
    SetStatusText(totals.statusText);
  }
}

}  // namespace kalvo
