// The main dialog's side of the item grid: what the grid's editing asks of the window, the
// product-entry panel beside the editor and the totals after every change.
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>

#include "core/CommandIds.h"
#include "documents/EditorTotals.h"
#include "app/ui/ItemGrid.h"
#include "app/ui/KeyHold.h"
#include "app/editor/CellCodes.h"
#include "app/editor/CellText.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/WindowLayout.h"
#include "core/valuetable/StoredValues.h"
#include "app/ui/CProduktStrg.h"
#include "app/ui/EditorLayoutAndSelection.h"
#include "documents/DocumentValues.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/SearchState.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

QTextEdit* CellEditor(const CKentoDlg& d) { return d.ControlAs<QTextEdit>(idc::CellEditor); }

void EnableGridGroup(CKentoDlg& d, bool enable, int column) {
  for (int id : {idc::ItemGrid, idc::Subtotal1, idc::DiscountAmount, idc::Subtotal2, idc::VatAmount,
                 idc::SkontoAmount, idc::FinalAmount})
    d.Control(id)->setEnabled(enable);
  if (column == 3) d.Control(idc::OverviewList)->setEnabled(enable);
}

// Where the product panel stands beside the editor of the column.
QPoint ProductPanelPlace(const CKentoDlg& d, int column) {
  const int height = d.Arrangement().MaxWindowHeight();
  if (height <= 12600) return QPoint(546, 231);
  QRect e = CellEditor(d)->geometry();
  int drop = column == 3 ? 100 + (height == 600 ? 10 : 0) + (height <= 768 ? 70 : 0) : 0;
  return d.mapToGlobal(QPoint(e.right() + (height == 600 ? 30 : 100), e.bottom() - drop));
}

// The grid's editing answered by the dialog's fields and controls.
class DialogGridHost : public ItemGridHost {
 public:
  explicit DialogGridHost(CKentoDlg& dlg) : d_(dlg) {}
  int DocumentType() const override { return d_.DocumentType(); }
  int DescriptionEditorLines() const override { return d_.Arrangement().MaxWindowHeight() == 600 ? 3 : 6; }
  void TakeEdits() override { d_.UpdateData(true); }
  void CalculateTotals() override { d_.OnCalculateTotals(); }
  // The grid and its totals (the overview too, beside the description editor) are disabled
  // while a cell is edited.
  void ShowProductPanel(EditMoment moment, int column) override {
    CProduktStrg* panel = d_.ProductEntryPanel();
    const bool ended = moment == EditMoment::Ended;
    if (panel && ended) panel->OnEditEnded(d_.ItemGrid()->CurrentCell() != 0);
    if (panel && !ended)
      panel->ShowBesideEditor(ProductPanelPlace(d_, column),
                              !IsDunningLetterType(d_.DocumentType()) && d_.ExtendedProductInput());
    EnableGridGroup(d_, ended, column);
  }
  void LeaveEditor() override {
    d_.Control(idc::SearchButton)->setFocus();
    if (CProduktStrg* panel = d_.ProductEntryPanel()) panel->hide();
  }
  void ParkFocus() override { d_.Control(idc::Recipient1)->setFocus(); }
  void SearchTypedProductNumber() override {
    SearchState().ProductSearchTakeSingle = 1;
    d_.PostCommand(cmd::SearchProduct);
    // Keys typed meanwhile (a scanner's next number) wait for the lookup and what it opens.
    auto* hold = d_.findChild<KeyHold*>();
    if (!hold) hold = new KeyHold(&d_);
    hold->Hold();
  }

 private:
  CKentoDlg& d_;
};

}  // namespace

std::unique_ptr<ItemGridHost> MakeItemGridHost(CKentoDlg& dlg) {
  return std::make_unique<DialogGridHost>(dlg);
}

EditorConditions TotalsConditions(const CKentoDlg& dlg) {
  EditorLayoutValues layout = EditorLayout();
  EditorConditions conditions;
  conditions.documentType = dlg.DocumentType();
  conditions.discountPercent = dlg.Conditions().Values().m_strDiscountPercent;
  conditions.skontoPercent = dlg.Conditions().Values().m_strSkontoPercent;
  conditions.grossMode = DocValues().GrossMode != 0;
  conditions.itemRowLines = dlg.Conditions().Values().m_nItemRowLines;
  conditions.paymentMethod = dlg.Conditions().Values().m_nPaymentMethod;
  conditions.duplexPrinting = layout.duplexPrinting;
  conditions.dunningFees = layout.dunningFees;
  return conditions;
}

void CKentoDlg::OnCalculateTotals() {
  ItemGridPart* grid = ItemGrid();
  std::vector<ItemLine> rows = grid->Lines();
  EditorConditions conditions = TotalsConditions(*this);
  EditorTotals totals = CalculateEditorTotals(rows, conditions);
  Conditions().Set(&ConditionValues::m_strDiscountPercent, conditions.discountPercent);
  Conditions().Set(&ConditionValues::m_strSkontoPercent, conditions.skontoPercent);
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
