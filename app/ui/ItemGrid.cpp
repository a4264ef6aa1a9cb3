// The main dialog's side of the item grid: a cell edited in place by the cell editor laid over
// it, the commit of an edit, the product-entry panel beside the editor and the totals after
// every change.
#include <QApplication>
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
#include "app/ui/EditorLayoutAndSelection.h"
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

void CKentoDlg::OnBeginCellEdit(int code) {
  if (IsTextDocumentType(DocumentType)) return;
  int row, column;
  SplitCellCode(code, row, column);
  if (row < 0 || column < 1 || column > 5) return;
  column = VisibleEditColumn(column, DocumentType);
  ItemGridPart* grid = ItemGrid();
  // A new edit ends the one still open.
  if (grid->CurrentCell() != 0 && grid->CurrentCell() != code && !CellEditor(*this)->isHidden()) {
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
  grid->SetCurrentCell(MakeCellCode(row, column));
  grid->SetLastEditedCell(grid->CurrentCell());
  QTextEdit* editor = CellEditor(*this);
  std::string text = CellEditorText(column, grid->CellText(row, column), grid->CellText(row, 7));

  grid->scrollToItem(grid->item(row, column) ? grid->item(row, column) : grid->item(row, 0));
  grid->clearSelection();
  grid->selectRow(row);
  QRect place = grid->CellEditorRect(row, column, MaxWindowHeight == 600 ? 3 : 6)
                    .translated(grid->viewport()->mapTo(editor->parentWidget(), QPoint(0, 0)));
  editor->setPlainText(QString::fromStdString(text).replace("\r\n", "\n"));

  if (IsDunningLetterType(DocumentType) && column == 1) {
    int date = PickDate(this, ParseDateText(grid->CellText(row, 1)),
                                      editor->parentWidget()->mapToGlobal(place.topLeft()));
    if (date != 0) grid->SetCellText(row, 1, FormatDateText(date, 0));
    grid->SetCurrentCell(NextCellCode(grid->CurrentCell()));
    PostDialogMessage(kMsgBeginCellEdit, grid->CurrentCell());
    return;
  }
  editor->setGeometry(place);
  ShowProductPanel(EditMoment::Starts, column);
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
  ItemGridPart* grid = ItemGrid();
  if (grid->CurrentCell() < 1 || committing_ || editor->isHidden()) {
    if (!committing_) editor->hide();
    return;
  }
  committing_ = true;
  UpdateData(true);
  int row, column;
  SplitCellCode(grid->CurrentCell(), row, column);
  bool rowExists = row < grid->rowCount();
  CellCommit commit = CommitCellText(DocumentType, column, EditorTextLines(*this),
                                     rowExists ? grid->CellText(row, 1) : std::string(),
                                     rowExists ? grid->CellText(row, column) : std::string());
  editor->setPlainText(QString::fromStdString(commit.editorText).replace("\r\n", "\n"));
  if (rowExists && commit.writeScale) grid->SetCellText(row, 7, commit.scaleText);
  if (rowExists) grid->SetCellText(row, column, commit.cellText);
  grid->SetCurrentCell(0);
  OnCalculateTotals();
  editor->hide();
  // The grid is enabled again on every road out of an edit, the total-price road included.
  ShowProductPanel(EditMoment::Ended, column);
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

void CKentoDlg::ShowProductPanel(EditMoment moment, int column) {
  CProduktStrg* panel = productPanel_;
  if (moment == EditMoment::Ended) {
    if (panel) {
      int pending = panel->ActionCode();
      if ((pending < 1 || pending > 11) && ItemGrid()->CurrentCell() == 0) {
        StartTimer1(120);
        panel->SetActionCode(99);
      }
    }
    EnableGridGroup(*this, true, column);
    return;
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
  ItemGridPart* grid = ItemGrid();
  while (grid->RemoveLastRowIfEmpty()) OnCalculateTotals();
  return grid->rowCount();
}

void CKentoDlg::OnRemoveLineBreaks() {
  ItemGridPart* grid = ItemGrid();
  int remembered = 0;
  if (grid->CurrentCell() != 0) {
    remembered = grid->CurrentCell();
    OnKillfocusCellEditor();
  }
  for (int r = 0; r < grid->rowCount(); ++r)
    grid->SetCellText(r, 3, RemoveLineBreaks(grid->CellText(r, 3)));
  if (remembered != 0) {
    Control(idc::Recipient1)->setFocus();
    grid->SetCurrentCell(remembered);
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
  ItemGridPart* grid = ItemGrid();
  std::vector<ItemLine> rows = grid->Lines();
  EditorConditions conditions = TotalsConditions(*this);
  EditorTotals totals = CalculateEditorTotals(rows, conditions);
  m_strDiscountPercent = conditions.discountPercent;
  m_strSkontoPercent = conditions.skontoPercent;
  grid->TakeRewrittenCells(rows);
  grid->ShowTotals({totals.sumText, totals.discountText, totals.subtotalText, totals.taxText,
                    totals.skontoText, totals.finalText});
  if (!totals.statusText.empty()) {
    StatusLine()->SetBkColor(long(NextListRowColour()));
    SetStatusText(totals.statusText);
  }
}

void WriteTotalFields(CKentoDlg& dlg) {
  const GridTotals& totals = dlg.ItemGrid()->Totals();
  const std::pair<int, const std::string*> fields[] = {
      {idc::Subtotal1, &totals.subtotal1},       {idc::DiscountAmount, &totals.discountAmount},
      {idc::Subtotal2, &totals.subtotal2},       {idc::VatAmount, &totals.vatAmount},
      {idc::SkontoAmount, &totals.skontoAmount}, {idc::FinalAmount, &totals.finalAmount}};
  // Only the total fields are written: the recipient fields may hold typing not yet taken.
  for (const auto& [id, text] : fields)
    dlg.Control(id)->setProperty("text", QString::fromStdString(*text));
}

}  // namespace kalvo
