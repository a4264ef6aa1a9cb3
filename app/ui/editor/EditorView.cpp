/*
 * Shows the editor for a document type and keeps the totals in step with the grid. SetDocumentType
 * changes the document first, then the conditions line, the title and the panels, and calculates
 * last, because the calculation reads both the document and the grid's rows. The results go to the
 * grid, and WriteTotalFields copies them from there into the fields as a separate step. A panel
 * set is put up by hiding the others before its own is shown.
 */
#include "app/ui/editor/EditorView.h"

#include <QGroupBox>
#include <QTableWidget>
#include <QTextEdit>

#include "app/editor/DocumentTypeLayout.h"
#include "app/editor/EditedDocument.h"
#include "app/editor/EditorLayoutAndSelection.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/ConditionsPart.h"
#include "app/ui/itemgrid/GridMeasure.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/TypedAmount.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "documents/DocumentValues.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

constexpr PartCommand<EditorView> kCommands[] = {
    {cmd::CalculateTotals, &EditorView::OnCalculateTotals},
    {idc::FinalAmountGroup, &EditorView::OnCalculateTotals},
};

// Builds the columns from nothing: the old headers and all rows are dropped, so cell texts still
// needed must be taken out before the call.
void SetupColumns(ItemGridPart& grid, const GridColumnSet& set) {
  grid.SetDescriptionEditWidth(std::max(10, grid.CalcGridColumnWidths(DescriptionMeasure::Sample)));
  grid.setRowCount(0);
  grid.setColumnCount(0);
  grid.setColumnCount(int(set.size()));
  for (int c = 0; c < int(set.size()); ++c) {
    auto* header = new QTableWidgetItem(QString::fromUtf8(set[size_t(c)].caption));
    header->setTextAlignment((set[size_t(c)].rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
                             Qt::AlignVCenter);
    // The table owns the header item from here on.
    grid.setHorizontalHeaderItem(c, header);
    int width = set[size_t(c)].width;
    // A width of 0 hides the column but keeps its index, so code that addresses cells by column
    // number still meets the right ones.
    grid.setColumnHidden(c, width == 0);
    if (width > 0) grid.setColumnWidth(c, width);
  }
}

}  // namespace

std::span<const PartCommand<EditorView>> EditorView::Commands() { return kCommands; }

QWidget* EditorView::Control(int id) const { return m_controls.Control(id); }

void EditorView::SetupGridColumnsA() { SetupColumns(m_grid, ItemGridColumns()); }
void EditorView::SetupGridColumnsB() { SetupColumns(m_grid, DunningGridColumns()); }

// Which column set stands is read from the grid itself and not from a flag. A set already in place
// is left alone, because building it again would empty the rows.
void EditorView::SetDunningGridCaptions(bool on) {
  const int ids[] = {idc::ItemGrid,       idc::Subtotal1Group,   idc::Subtotal1,  idc::DiscountGroup,
                     idc::DiscountAmount, idc::FinalAmountGroup, idc::FinalAmount};
  QTableWidget& grid = m_grid;
  // Null while the grid has no second column or no header on it; the item branch then leaves the
  // columns as they are.
  QTableWidgetItem* first = grid.columnCount() > 1 ? grid.horizontalHeaderItem(1) : nullptr;
  auto* discount = qobject_cast<QGroupBox*>(Control(idc::DiscountGroup));
  if (on) {
    discount->setTitle("Mahnspesen");
    if (grid.columnWidth(1) != 75) SetupGridColumnsB();
  } else {
    discount->setTitle("Rabatt");
    if (first && first->text().startsWith("Rechn.Datum")) SetupGridColumnsA();
  }
  // With on false this hides the grid and its totals as well, so the item panels call
  // ShowGridPanel(true) only after it.
  for (int id : ids) Control(id)->setVisible(on);
}

void EditorView::ShowPanelsForType(int type) {
  // Another panel set takes the normal arrangement: the overview and the lists come back.
  m_layout.LayoutMessageEditor(false);
  // The panels depend on the manual dunning stage as well as on the type, so the stage must be set
  // before this call.
  PanelSet set = LookOfDocumentType(type, State().manualDunningStage).panels;
  switch (set) {
    case PanelSet::ItemsWithDispatchPreset:
      // Only this set overwrites the document's dispatch way, with the stored default; its panels
      // are those of Items.
      m_document.Conditions().dispatchWay = Stored().defaultDispatchWay;
      [[fallthrough]];
    case PanelSet::Items:
      m_layout.ShowSmsPanel(false);
      m_layout.ShowEmailPanel(false);
      SetDunningGridCaptions(false);
      m_layout.ShowGridPanel(true);
      break;
    case PanelSet::Dunning:
      m_layout.ShowGridPanel(false);
      m_layout.ShowEmailPanel(false);
      m_layout.ShowSmsPanel(false);
      // Comes last, since it makes the grid and the totals visible that ShowGridPanel(false) may
      // have hidden.
      SetDunningGridCaptions(true);
      break;
    case PanelSet::Sms:
      SetDunningGridCaptions(false);
      m_layout.ShowGridPanel(false);
      m_layout.ShowEmailPanel(false);
      m_layout.ShowSmsPanel(true);
      break;
    case PanelSet::Email:
      SetDunningGridCaptions(false);
      m_layout.ShowGridPanel(false);
      m_layout.ShowSmsPanel(false);
      m_layout.ShowEmailPanel(true);
      break;
    case PanelSet::Letter:
    case PanelSet::Receipt:
      SetDunningGridCaptions(false);
      m_layout.ShowGridPanel(false);
      m_layout.ShowSmsPanel(false);
      m_layout.ShowEmailPanel(false);
      if (set == PanelSet::Letter)
        m_layout.ShowLetterPanel(true);
      else
        m_layout.ShowReceiptPanel(true);
      break;
    case PanelSet::None:
      break;
  }
}

void EditorView::SetDocumentType(int type) {
  // The field may hold typing not taken yet: it is emptied only when the document's rule says so.
  if (m_document.ChangeType(type))
    if (QWidget* subject = Control(idc::Subject)) subject->setProperty("text", QString());
  // Asks the document and not the argument, so the line matches whatever ChangeType made of it.
  m_conditions.ShowLine(m_document.Type());
  ItemGridPart& grid = m_grid;
  if (grid.LargeList()) {
    grid.SetLargeList(false);
    m_layout.LayoutMainView(false);
  }
  // These types have no look of their own: the title and the panels stay as they were, and only
  // the totals are calculated again.
  if (type > kLastDocumentType || type == kUnknownDocumentType) {
    OnCalculateTotals();
    return;
  }
  DocumentTypeLook look = LookOfDocumentType(type, State().manualDunningStage);
  auto* title = qobject_cast<CColorStaticST*>(Control(idc::DocumentTitle));
  title->SetBkColor(long(look.background));
  title->SetTextColor(long(look.textColour));
  title->setText(QString::fromStdString(look.title));
  ShowPanelsForType(type);
  OnCalculateTotals();
}

void EditorView::OnCalculateTotals() {
  ItemGridPart& grid = m_grid;
  // A copy of the rows: the calculation may rewrite cells in it, and TakeRewrittenCells brings
  // them back before the totals are shown.
  std::vector<ItemLine> rows = grid.Lines();
  const LineTotals totals = CalculateLineTotals(m_document, rows);
  grid.TakeRewrittenCells(rows);
  grid.ShowTotals(totals.totals);
  // An empty text leaves the last message and its colour standing.
  if (!totals.statusText.empty()) {
    m_status.NextColour();
    m_status.SetText(totals.statusText);
  }
}

void EditorView::WriteTotalFields() {
  const GridTotals& totals = m_grid.Totals();
  const std::pair<int, const std::string*> fields[] = {
      {idc::Subtotal1, &totals.subtotal1},       {idc::DiscountAmount, &totals.discountAmount},
      {idc::Subtotal2, &totals.subtotal2},       {idc::VatAmount, &totals.vatAmount},
      {idc::SkontoAmount, &totals.skontoAmount}, {idc::FinalAmount, &totals.finalAmount}};
  // Only the total fields are written: the recipient fields may hold typing not yet taken.
  for (const auto& [id, text] : fields)
    Control(id)->setProperty("text", QString::fromStdString(ScreenNumberText(*text)));
}

int EditorView::CalcGridLayout(bool sample) {
  QTextEdit* editor = m_controls.ControlAs<QTextEdit>(idc::MessageEditor);
  // The sample makes the measure independent of what is being written, as SetupListFonts needs it.
  QString text = sample ? MeasureSampleText() : editor->toPlainText();
  FirstLineMeasure m = MeasureFirstLine(text, editor->font(), EditorLayout().pageTextWidth);
  return m.firstLineEnd + 30;
}

void EditorView::SetupListFonts() {
  QFont font(QString::fromStdString(Config().FONT));
  // Qt accepts only point sizes above 0, so a configured 0 or less becomes 1.
  font.setPointSize(std::max(1, Config().STANDARDFONTGROESSE));
  font.setKerning(false);
  Control(idc::CellEditor)->setFont(font);
  Control(idc::MessageEditor)->setFont(font);
  // The editor's font must be set by now, because the measure reads it. The 30 added by
  // CalcGridLayout comes off again after the lower limit: a line end at 600 gives 630 and a width
  // of 600, one at 400 gives 430, is raised to 540 and ends at 510.
  m_layout.SetMessageWidth(std::max(540, CalcGridLayout(true)) - 30);
  ItemGridPart& grid = m_grid;
  grid.SetDescriptionEditWidth(std::max(10, grid.CalcGridColumnWidths(DescriptionMeasure::Sample)));
}

}  // namespace kalvo
