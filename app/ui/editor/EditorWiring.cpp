/*
 * Connects the grid, the cell editor and the product panel with the rest of the editor. After
 * Wire, input comes in by three ways: command ids through RunCommand, panel codes through
 * RunPanelAction, and raw keys and clicks through FilterEvent, which decides by the control
 * watched. The grid's signals lead the other way, to the view for totals, to the product panel for
 * edits and to the window for commands. The panel pointer is null until it is set, so its uses
 * test it first.
 */
#include "app/ui/editor/EditorWiring.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTextEdit>
#include <vector>

#include "app/editor/CellCodes.h"
#include "app/editor/EditedDocument.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowCommands.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorSideDialogs.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "app/ui/widgets/KeyHold.h"
#include "core/CommandIds.h"
#include "core/Vocabulary.h"
#include "data/SearchState.h"

namespace kalvo {
namespace {

// The grid's own commands.
using GridHandler = void (ItemGridPart::*)();
// A command that needs no argument. Those that pass a column or a VAT conversion have tables of
// their own below.
struct GridCommandRow {
  int id;
  GridHandler handler;
};

// CommandIds and RunCommand both read this table, so a row added here is announced and served
// together.
const GridCommandRow kGridCommands[] = {
    {cmd::RemoveLineBreaks, &ItemGridPart::OnRemoveLineBreaks},
    {cmd::DeleteProductLine, &ItemGridPart::OnDeleteProductLine},
    {cmd::MoveProductUp, &ItemGridPart::OnMoveProductUp},
    {cmd::MoveProductDown, &ItemGridPart::OnMoveProductDown},
    {cmd::CellUp, &ItemGridPart::OnCellUp},
    {cmd::CellDown, &ItemGridPart::OnCellDown},
    {cmd::CellLeft, &ItemGridPart::OnCellLeft},
    {cmd::CellRight, &ItemGridPart::OnCellRight},
    {cmd::CellBackTab, &ItemGridPart::OnCellBackTab},
    {cmd::FitDescriptionColumn, &ItemGridPart::OnFitDescriptionColumn},
    {idc::AddProductLineButton, &ItemGridPart::OnAddProductLine},
};

// Product panel codes and the commands they run: 2 product record, 3 save the line as a product,
// 4 last product number, 5 product search, 10 whole product list.
const std::pair<int, int> kPanelCommands[] = {{2, cmd::EditProductRecord},
                                              {3, idc::SaveProductButton},
                                              {4, cmd::ShowLastProductNumber},
                                              {5, cmd::SearchProduct},
                                              {10, cmd::SearchWholeProductList}};

// The commands that put the cursor into a column of the grid, and the column.
const std::pair<int, int> kGoToColumn[] = {{cmd::GoToQuantity, 1},
                                           {cmd::GoToShortName, 2},
                                           {cmd::GoToDescription, 3},
                                           {cmd::GoToVat, 4},
                                           {cmd::GoToUnitPrice, 5}};

// Prices with or without VAT.
const std::pair<int, VatConversion> kVatCommands[] = {{cmd::AddVat, VatConversion::AddVat},
                                                     {cmd::RemoveVat, VatConversion::RemoveVat}};

// Panel codes the part itself answers: 1 the grid's context menu, 6 to 9 cell moves (next,
// previous, up, down), 11 delete the line.
constexpr int kPanelContextMenu = 1;
constexpr int kPanelDeleteLine = 11;

// EditorWiring is no QObject, so this one stands in as the event filter and hands each event on.
// It keeps a bare reference, which holds because the wiring owns it.
class EditorEvents : public QObject {
 public:
  explicit EditorEvents(EditorWiring& wiring) : m_wiring(wiring) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return m_wiring.FilterEvent(watched, event); }

 private:
  EditorWiring& m_wiring;
};

}  // namespace

EditorWiring::EditorWiring(const WindowControls& controls, const WindowCommands& commands,
                           const EditExchange& exchange, const WindowLayout& layout,
                           ItemGridPart& grid, const EditedDocument& document, EditorView& view,
                           ProductLineCommands& productLine, DocumentTypeCommands& typeChoice,
                           EditorSideDialogs& sideDialogs)
    : m_controls(controls),
      m_commands(commands),
      m_exchange(exchange),
      m_layout(layout),
      m_grid(grid),
      m_document(document),
      m_view(view),
      m_productLine(productLine),
      m_typeChoice(typeChoice),
      m_sideDialogs(sideDialogs),
      m_events(std::make_unique<EditorEvents>(*this)) {}

EditorWiring::~EditorWiring() = default;

std::span<const int> EditorWiring::CommandIds() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<int> ids = [] {
    std::vector<int> all;
    for (const GridCommandRow& c : kGridCommands) all.push_back(c.id);
    for (const auto& [id, column] : kGoToColumn) all.push_back(id);
    for (const auto& [id, conversion] : kVatCommands) all.push_back(id);
    return all;
  }();
  return ids;
}

std::span<const int> EditorWiring::PanelActions() {
  static const std::vector<int> codes = [] {
    // The cell moves 6 to 9 stand in no table; this list must agree with the range tested in
    // RunPanelAction.
    std::vector<int> all{kPanelContextMenu, 6, 7, 8, 9, kPanelDeleteLine};
    for (const auto& [code, command] : kPanelCommands) all.push_back(code);
    return all;
  }();
  return codes;
}

// An id found in none of the three tables does nothing.
void EditorWiring::RunCommand(int id) {
  ItemGridPart& grid = m_grid;
  for (const GridCommandRow& c : kGridCommands)
    if (c.id == id) (grid.*c.handler)();
  for (const auto& [command, column] : kGoToColumn)
    if (command == id) grid.GoToColumn(column);
  for (const auto& [command, conversion] : kVatCommands)
    if (command == id) grid.ConvertPricesVat(conversion);
}

void EditorWiring::RunPanelAction(int code) {
  if (code == kPanelContextMenu) {
    // After the event that asked for it.
    QMetaObject::invokeMethod(
        &m_grid, [grid = &m_grid] { grid->ShowContextMenu(); }, Qt::QueuedConnection);
    return;
  }
  if (code == kPanelDeleteLine) return m_grid.OnDeleteProductLine();
  if (code >= 6 && code <= 9) {
    using Step = ItemGridPart::CellStep;
    // Indexed by code - 6, so the order is fixed: 6 is Next, 7 Previous, 8 Up and 9 Down. Code 8,
    // for example, takes entry 2.
    static const Step kSteps[] = {Step::Next, Step::Previous, Step::Up, Step::Down};
    CProduktStrg* panel = m_panel;
    // The step is tried without a panel too, with 0 as the cell to start from. The panel's action
    // code is cleared only when OpenCellFrom returns true; otherwise it stays as it was.
    if (m_grid.OpenCellFrom(panel ? panel->ReturnCell() : 0, kSteps[code - 6]) && panel)
      panel->SetActionCode(CProduktStrg::kNoAction);
    return;
  }
  // The panel's product buttons run the product commands of the menu.
  for (const auto& [panelCode, command] : kPanelCommands)
    if (panelCode == code) m_commands.RunCommand(command);
}

void EditorWiring::Wire() {
  ItemGridPart* grid = &m_grid;
  QObject* context = m_events.get();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setWordWrap(true);
  grid->Attach(&m_document, m_controls.ControlAs<QTextEdit>(idc::CellEditor), &m_exchange,
               &m_layout);
  m_view.SetupListFonts();
  m_view.SetupGridColumnsA();
  QObject::connect(grid, &QTableWidget::cellClicked, grid, &ItemGridPart::OnGridClick);
  QObject::connect(grid, &QTableWidget::cellDoubleClicked, grid, &ItemGridPart::OnGridClick);
  // The product input line follows the selected row: a row losing its selection hands over its
  // columns 1 to 5, the newly selected row all six.
  QObject::connect(grid, &ItemGridPart::rowSelectionChanged, context, [grid](int r, bool selected) {
    // Starting from the present entry keeps its scale when a row loses the selection, since column
    // 7 is read only for a selected row.
    ProductInput entry = grid->ProductEntry();
    if (selected) entry.scale = grid->CellText(r, 7);
    entry.quantity = grid->CellText(r, 1), entry.number = grid->CellText(r, 2);
    entry.description = grid->CellText(r, 3), entry.vat = grid->CellText(r, 4);
    entry.price = grid->CellText(r, 5);
    grid->SetProductEntry(entry);
  });
  QObject::connect(grid, &ItemGridPart::totalsChanged, context, [this] { m_view.WriteTotalFields(); });
  QObject::connect(grid, &ItemGridPart::commandChosen, context,
                   [this](int command) { m_commands.RunCommand(command); });
  // Asks for a new calculation, whereas totalsChanged only copies texts the grid already holds
  // into the fields.
  QObject::connect(grid, &ItemGridPart::totalsWanted, context,
                   [this] { m_view.OnCalculateTotals(); });
  QObject::connect(grid, &ItemGridPart::editMoment, context,
                   [this](EditMoment moment, int column) { ShowProductPanel(moment, column); });
  QObject::connect(grid, &ItemGridPart::editorLeft, context, [this] {
    m_controls.Control(idc::SearchButton)->setFocus();
    if (m_panel) m_panel->hide();
  });
  // With the focus parked in this field Enter still serves the product line, because FilterEvent
  // sends it from there to OnEnterKey.
  QObject::connect(grid, &ItemGridPart::focusToPark, context,
                   [this] { m_controls.Control(idc::Recipient1)->setFocus(); });
  QObject::connect(grid, &ItemGridPart::productNumberTyped, context,
                   [this] { SearchTypedProductNumber(); });
  // The grid and its viewport are both filtered, as keys go to the table itself and mouse presses
  // to its viewport. Each control must exist by now, since the pointers are used untested. A
  // control that FilterEvent is to answer for has to be in this list.
  for (QObject* o : std::initializer_list<QObject*>{
           grid, grid->viewport(), m_controls.Control(idc::CellEditor),
           m_controls.Control(idc::Recipient1), m_controls.Control(idc::DocumentTitle),
           m_controls.Control(idc::Dunning2Bitmap), m_controls.Control(idc::ConditionsLine)})
    o->installEventFilter(context);
}

void EditorWiring::ShowProductPanel(EditMoment moment, int column) {
  // The one flag behind the whole method: Ended frees the controls, and any other moment locks
  // them.
  const bool ended = moment == EditMoment::Ended;
  // A current cell other than 0 means a cell is still open although this edit has ended, and the
  // panel is told so.
  if (m_panel && ended) m_panel->OnEditEnded(m_grid.CurrentCell() != 0);
  // Dunning letters never get the extended input, whatever the product line's setting.
  if (m_panel && !ended)
    m_panel->ShowBesideEditor(ProductPanelPlace(column), !IsDunningLetterType(m_document.Type()) &&
                                                             m_productLine.ExtendedProductInput());
  // These are enabled again only by Ended, so an edit that began must reach that moment or the
  // grid and its totals stay disabled.
  for (int id : {idc::ItemGrid, idc::Subtotal1, idc::DiscountAmount, idc::Subtotal2, idc::VatAmount,
                 idc::SkontoAmount, idc::FinalAmount})
    m_controls.Control(id)->setEnabled(ended);
  // Only a description edit disables the overview; any end enables it, whichever cell it was.
  if (column == 3 || ended) m_controls.Control(idc::OverviewList)->setEnabled(ended);
}

QPoint EditorWiring::ProductPanelPlace(int column) const {
  const int height = m_layout.MaxWindowHeight();
  if (height <= 12600) return QPoint(546, 231);
  QRect e = m_controls.Control(idc::CellEditor)->geometry();
  int drop = column == 3 ? 100 + (height == 600 ? 10 : 0) + (height <= 768 ? 70 : 0) : 0;
  return m_controls.Window()->mapToGlobal(
      QPoint(e.right() + (height == 600 ? 30 : 100), e.bottom() - drop));
}

void EditorWiring::SearchTypedProductNumber() {
  // Set before the command is posted, so the search finds it whenever it comes to run.
  SearchState().productSearchTakeSingle = 1;
  m_commands.PostCommand(cmd::SearchProduct);
  // Keys typed meanwhile (a scanner's next number) wait for the lookup and what it opens.
  QWidget* window = m_controls.Window();
  // One KeyHold serves the window: the first call creates it as the window's child, which the
  // window deletes, and later calls find it again.
  auto* hold = window->findChild<KeyHold*>();
  if (!hold) hold = new KeyHold(window);
  hold->Hold();
}

// Returning true consumes the event, so the control does not see it; false lets the control handle
// it as usual. The branches that break have therefore either done nothing or acted in addition to
// the control.
bool EditorWiring::FilterEvent(QObject* watched, QEvent* event) {
  ItemGridPart* grid = &m_grid;
  QWidget* editor = m_controls.Control(idc::CellEditor);
  switch (event->type()) {
    // The event itself is always passed on, because the editor has to take note of losing the
    // focus.
    case QEvent::FocusOut:
      if (watched == editor) {
        auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A menu or another window taking the keyboard does not end the edit.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
          grid->OnEditorFocusLost();
        }
      }
      break;
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(event);
      if (watched == editor) {
        const bool shift = ke->modifiers() & Qt::ShiftModifier;
        if (ke->key() == Qt::Key_Tab && !shift) {
          grid->OnCellEditorTab(ItemGridPart::TabKey::Tab);
          return true;
        }
        // Qt commonly reports Shift+Tab as Key_Backtab, but Key_Tab with Shift held is taken too.
        // Plain Tab has already returned above, so both keys mean a step to the left here.
        if (ke->key() == Qt::Key_Backtab || ke->key() == Qt::Key_Tab) {
          grid->OnCellLeft();
          return true;
        }
        if (ke->key() == Qt::Key_Escape) {
          grid->OnCellEditorTab(ItemGridPart::TabKey::Escape);
          return true;
        }
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
          int row, column;
          SplitCellCode(grid->CurrentCell(), row, column);
          // Enter runs the product line only from an open cell in column 2; in the other columns
          // it goes on to the text editor.
          if (grid->CurrentCell() != 0 && column == 2) {
            m_productLine.OnEnterKey();
            return true;
          }
        }
        break;
      }
      if (watched == m_controls.Control(idc::Recipient1) &&
          (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
        m_productLine.OnEnterKey();
        return true;
      }
      if (watched == grid) {
        // Delete is consumed only with a row selected. Plus and minus are consumed either way, and
        // what to do without a selection is left to the grid's methods.
        if (ke->key() == Qt::Key_Delete && grid->SelectedRow() >= 0) {
          grid->OnDeleteProductLine();
          return true;
        }
        if (ke->key() == Qt::Key_Plus) {
          grid->OnMoveProductUp();
          return true;
        }
        if (ke->key() == Qt::Key_Minus) {
          grid->OnMoveProductDown();
          return true;
        }
      }
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      // In the cell editor the right button opens the grid's menu in place of the text editor's
      // own; on the grid's viewport below it moves the product down.
      if (watched == editor && me->button() == Qt::RightButton) {
        grid->ShowContextMenu();
        return true;
      }
      if (watched == m_controls.Control(idc::DocumentTitle) && me->button() == Qt::LeftButton) {
        m_typeChoice.ShowDocumentTypeMenu();
        return true;
      }
      if (watched == m_controls.Control(idc::ConditionsLine) && me->button() == Qt::LeftButton) {
        m_sideDialogs.OnConditions();
        return true;
      }
      if (watched == grid->viewport()) {
        if (me->button() == Qt::RightButton) {
          grid->OnMoveProductDown();
          return true;
        }
        // A press beside the open editor ends the edit; the grid then takes the press.
        if (grid->CurrentCell() != 0) grid->OnKillfocusCellEditor();
        QPoint p = me->position().toPoint();
        // Tested after the open edit has ended, so the row count is the one that edit left behind.
        // rowAt gives -1 below the last row. With three rows, a press beneath them at x = 21 adds
        // a line and one at x = 20 does not; in an empty grid the place does not matter. The press
        // is not consumed, so the table handles it as well.
        if (grid->isVisible() && (grid->rowCount() == 0 || (grid->rowAt(p.y()) < 0 && p.x() > 20)))
          grid->AddLineForEditing();
      }
      break;
    }
    case QEvent::MouseButtonDblClick:
      // Only the double click is answered here; single presses on this picture pass through.
      if (watched == m_controls.Control(idc::Dunning2Bitmap)) {
        m_typeChoice.SetTypeDunning3();
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace kalvo
