// Choosing the document type: the title above the recipient block, the visible panels, the
// item grid's column set.
#include <QGroupBox>
#include <QHeaderView>
#include <QTableWidget>

#include "app/editor/DocumentTypeLayout.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/WindowLayout.h"
#include "core/CommandIds.h"
#include "core/Vocabulary.h"
#include "core/valuetable/StoredValues.h"
#include "app/ui/EditorLayoutAndSelection.h"
#include "core/Globals.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

void SetupColumns(CKentoDlg& d, const GridColumnSet& set) {
  QTableWidget* grid = d.ItemGrid();
  // The description width is at least 10, however small the measured one is.
  d.ItemGrid()->SetDescriptionEditWidth(std::max(10, d.ItemGrid()->CalcGridColumnWidths(DescriptionMeasure::Sample)));
  // Rows and columns are emptied before the new set is built, so changing the column set loses the
  // items in the grid. Callers therefore avoid it when the right set is already there.
  grid->setRowCount(0);
  grid->setColumnCount(0);
  grid->setColumnCount(int(set.size()));
  for (int c = 0; c < int(set.size()); ++c) {
    auto* header = new QTableWidgetItem(QString::fromUtf8(set[size_t(c)].caption));
    header->setTextAlignment((set[size_t(c)].rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                             Qt::AlignVCenter);
    // The grid takes ownership of the header item.
    grid->setHorizontalHeaderItem(c, header);
    int width = set[size_t(c)].width;
    // A width of 0 hides the column but keeps its index, so the columns after it do not move.
    grid->setColumnHidden(c, width == 0);
    if (width > 0) grid->setColumnWidth(c, width);
  }
}

}  // namespace

void CKentoDlg::SetupGridColumnsA() { SetupColumns(*this, ItemGridColumns()); }
void CKentoDlg::SetupGridColumnsB() { SetupColumns(*this, DunningGridColumns()); }

void CKentoDlg::SetDunningGridCaptions(bool on) {
  const int ids[] = {idc::ItemGrid,       idc::Subtotal1Group,   idc::Subtotal1,  idc::DiscountGroup,
                     idc::DiscountAmount, idc::FinalAmountGroup, idc::FinalAmount};
  QTableWidget* grid = ItemGrid();
  // Null when the grid has fewer than two columns or no header there, as before the first setup.
  QTableWidgetItem* first = grid->columnCount() > 1 ? grid->horizontalHeaderItem(1) : nullptr;
  if (on) {
    ControlAs<QGroupBox>(idc::DiscountGroup)->setTitle("Mahnspesen");
    // A width of 75 in column 1 is taken as the sign that the dunning columns are in place, so a
    // repeated call does not empty the grid.
    if (grid->columnWidth(1) != 75) SetupGridColumnsB();
  } else {
    ControlAs<QGroupBox>(idc::DiscountGroup)->setTitle("Rabatt");
    // The way back is recognised by the caption: only a grid with the dunning header is rebuilt,
    // and an item grid keeps its rows.
    if (first && first->text().startsWith("Rechn.Datum")) SetupGridColumnsA();
  }
  // The list includes the grid itself, so switching off hides it too. That is why the item panels
  // call ShowGridPanel(true) only after this method.
  for (int id : ids) Control(id)->setVisible(on);
}

void CKentoDlg::ShowPanelsForType(int type) {
  // Another panel set takes the normal arrangement: the overview and the lists come back.
  Arrangement().LayoutMessageEditor(false);
  // The manual dunning stage also has a say in the look, so it must be set before the type is
  // chosen.
  PanelSet set = LookOfDocumentType(type, State().ManualDunningStage).panels;
  switch (set) {
    case PanelSet::ItemsWithDispatchPreset:
      // Only this set presets the dispatch way; the rest is shared with the plain items case.
      Conditions().Set(&ConditionValues::m_nDispatchWay, Stored().DefaultDispatchWay);
      [[fallthrough]];
    case PanelSet::Items:
      Arrangement().ShowSmsPanel(false);
      Arrangement().ShowEmailPanel(false);
      SetDunningGridCaptions(false);
      Arrangement().ShowGridPanel(true);
      break;
    case PanelSet::Dunning:
      // The grid panel is switched off first, because SetDunningGridCaptions(true) then shows the
      // grid and the amount fields that dunning needs.
      Arrangement().ShowGridPanel(false);
      Arrangement().ShowEmailPanel(false);
      Arrangement().ShowSmsPanel(false);
      SetDunningGridCaptions(true);
      break;
    case PanelSet::Sms:
      SetDunningGridCaptions(false);
      Arrangement().ShowGridPanel(false);
      Arrangement().ShowEmailPanel(false);
      Arrangement().ShowSmsPanel(true);
      break;
    case PanelSet::Email:
      SetDunningGridCaptions(false);
      Arrangement().ShowGridPanel(false);
      Arrangement().ShowSmsPanel(false);
      Arrangement().ShowEmailPanel(true);
      break;
    case PanelSet::Letter:
    case PanelSet::Receipt:
      SetDunningGridCaptions(false);
      Arrangement().ShowGridPanel(false);
      Arrangement().ShowSmsPanel(false);
      Arrangement().ShowEmailPanel(false);
      if (set == PanelSet::Letter)
        Arrangement().ShowLetterPanel(true);
      else
        Arrangement().ShowReceiptPanel(true);
      break;
    case PanelSet::None:
      break;
  }
}

void CKentoDlg::SetDocumentType(int type) {
  m_documentType = type;
  UpdateConditionsLine();
  // The enlarged item list is closed first, and the main view is laid out again before panels
  // change.
  if (ItemGrid()->LargeList()) {
    ItemGrid()->SetLargeList(false);
    Arrangement().LayoutMainView(false);
  }
  // A negative skonto is the stored stage of a manual dunning letter, not a percentage.
  if (type != kManualDunning && LeadingInteger(m_conditions->Values().m_strSkontoPercent) < 0)
    m_conditions->Set(&ConditionValues::m_strSkontoPercent, {});
  // Types without a look of their own keep the title and panels shown before; only the totals are
  // worked out again.
  if (type > kLastDocumentType || type == kUnknownDocumentType) {
    OnCalculateTotals();
    return;
  }
  DocumentTypeLook look = LookOfDocumentType(type, State().ManualDunningStage);
  auto* title = ControlAs<CColorStaticST>(idc::DocumentTitle);
  title->SetBkColor(long(look.background));
  title->SetTextColor(long(look.textColour));
  title->setText(QString::fromStdString(look.title));
  ShowPanelsForType(type);
  // Comes last, because choosing the panels may have rebuilt the grid and removed its rows.
  OnCalculateTotals();
}

}  // namespace kalvo
