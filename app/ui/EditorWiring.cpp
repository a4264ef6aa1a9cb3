// How the document editor is reached: command ids, the private messages, the product panel's
// actions, the grid's signals and the keys and clicks of the grid, the cell editor and the title.
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTextEdit>

#include "app/editor/CellCodes.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CProduktStrg.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/DocumentTypeCommands.h"
#include "app/ui/EditorSideDialogs.h"
#include "app/ui/EditorLayoutAndSelection.h"
#include "app/ui/ItemGrid.h"
#include "app/ui/ProductLineCommands.h"
#include "app/ui/ProductSaveCommand.h"
#include "app/ui/ProductSearchCommands.h"
#include "core/CommandIds.h"

namespace kalvo {
namespace {

using Handler = void (CKentoDlg::*)();
// Ties a command id to a method of the dialog without parameters. Several ids may share one
// handler, as the two rows of the table do.
struct CommandRow {
  int id;
  Handler handler;
};

const CommandRow kCommands[] = {
    {cmd::CalculateTotals, &CKentoDlg::OnCalculateTotals},
    {idc::FinalAmountGroup, &CKentoDlg::OnCalculateTotals},
};

// The grid's own commands.
using GridHandler = void (ItemGridPart::*)();
// The handler here belongs to the grid, so it cannot be registered as a dialog method.
// RunGridCommand is registered in its place and finds the handler by id.
struct GridCommandRow {
  int id;
  GridHandler handler;
};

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

// Cell moves of the product panel (timer 1): 6 next, 7 previous, 8 up, 9 down.
void PanelCellMove(CKentoDlg& d, int action) {
  using Step = ItemGridPart::CellStep;
  // Indexed by action - 6, so the order must follow the codes: 6 takes entry 0, 9 takes entry 3.
  // The function must be called with 6 to 9 only, which is the range RegisterEditorWiring
  // registers it for.
  static const Step kSteps[] = {Step::Next, Step::Previous, Step::Up, Step::Down};
  CProduktStrg* panel = d.ProductEntryPanel();
  // Without a panel the move starts from cell code 0. The panel's action code is cleared only when
  // OpenCellFrom reports success; after a failed move it stays as it was.
  if (d.ItemGrid()->OpenCellFrom(panel ? panel->ReturnCell() : 0, kSteps[action - 6]) && panel)
    panel->SetActionCode(CProduktStrg::kNoAction);
}

// The commands that put the cursor into a column of the grid, and the column.
const std::pair<int, int> kGoToColumn[] = {{cmd::GoToQuantity, 1},
                                           {cmd::GoToShortName, 2},
                                           {cmd::GoToDescription, 3},
                                           {cmd::GoToVat, 4},
                                           {cmd::GoToUnitPrice, 5}};

// One function serves all five ids: it is given the id that was chosen and looks up the column, so
// cmd::GoToVat leads to column 4. An id that is not in the table does nothing.
void GoToColumnOf(CKentoDlg& d, int command) {
  for (const auto& [id, column] : kGoToColumn)
    if (id == command) d.ItemGrid()->GoToColumn(column);
}

// The grid is fetched from the dialog at the time of the call, because registration happens on the
// class, before a particular dialog or grid is known.
void RunGridCommand(CKentoDlg& d, int command) {
  for (const GridCommandRow& c : kGridCommands)
    if (c.id == command) (d.ItemGrid()->*c.handler)();
}

// Turns the panel's code into a command id and sends it through OnCommand, so a panel button ends
// in the same handler as the menu entry: code 5 runs cmd::SearchProduct.
void RunPanelCommand(CKentoDlg& d, int action) {
  for (const auto& [code, command] : kPanelCommands)
    if (code == action) d.OnCommand(command);
}

}  // namespace

// Fills the dialog's command and message tables and the panel's action table. These belong to the
// classes, not to one window, which is why each handler that is not a dialog method takes the
// dialog as its parameter. A new grid command needs only a row in kGridCommands to be registered
// here.
void RegisterEditorWiring() {
  for (const CommandRow& c : kCommands) CKentoDlg::RegisterCommand(c.id, c.handler);
  for (const GridCommandRow& c : kGridCommands) CKentoDlg::RegisterCommand(c.id, RunGridCommand);
  for (const auto& [id, column] : kGoToColumn) CKentoDlg::RegisterCommand(id, GoToColumnOf);
  CKentoDlg::RegisterCommand(cmd::AddVat,
                             [](CKentoDlg& d) { d.ItemGrid()->ConvertPricesVat(VatConversion::AddVat); });
  CKentoDlg::RegisterCommand(cmd::RemoveVat,
                             [](CKentoDlg& d) { d.ItemGrid()->ConvertPricesVat(VatConversion::RemoveVat); });
  CKentoDlg::RegisterMessage(kMsgBeginCellEdit,
                             [](CKentoDlg& d, int code) { d.ItemGrid()->OnBeginCellEdit(code); });
  CKentoDlg::RegisterMessage(kMsgGridContextMenu, [](CKentoDlg& d, int) { d.ItemGrid()->ShowContextMenu(); });
  // Goes through the private message registered just above instead of calling ShowContextMenu
  // directly.
  CProduktStrg::RegisterAction(1, [](CKentoDlg& d, int) { d.PostDialogMessage(kMsgGridContextMenu, 0); });
  for (int action = 6; action <= 9; ++action) CProduktStrg::RegisterAction(action, PanelCellMove);
  CProduktStrg::RegisterAction(11, [](CKentoDlg& d, int) { d.ItemGrid()->OnDeleteProductLine(); });
  // The panel's product buttons run the product commands of the menu.
  for (const auto& [action, command] : kPanelCommands) CProduktStrg::RegisterAction(action, RunPanelCommand);
}

namespace {

// Forwards the events of the watched controls to the dialog's EditorEventFilter. As a child of the
// dialog it is destroyed by Qt together with it, so nobody has to delete it.
class EditorEvents : public QObject {
 public:
  explicit EditorEvents(CKentoDlg* d) : QObject(d), d_(d) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return d_->EditorEventFilter(watched, event); }

 private:
  CKentoDlg* d_;
};

}  // namespace

void CKentoDlg::WireEditor() {
  ItemGridPart* grid = ItemGrid();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setWordWrap(true);
  // The dialog owns the host through m_gridHost and the grid gets only the bare pointer. The host
  // must therefore stay alive for as long as the grid may ask it anything.
  m_gridHost = MakeItemGridHost(*this);
  grid->Attach(m_gridHost.get(), ControlAs<QTextEdit>(idc::CellEditor));
  SetupListFonts();
  SetupGridColumnsA();
  connect(grid, &QTableWidget::cellClicked, grid, &ItemGridPart::OnGridClick);
  connect(grid, &QTableWidget::cellDoubleClicked, grid, &ItemGridPart::OnGridClick);
  // The product input line follows the selected row: a row losing its selection hands over its
  // columns 1 to 5, the newly selected row all six.
  connect(grid, &ItemGridPart::rowSelectionChanged, this, [grid](int r, bool selected) {
    // The entry is read, changed and written back as a whole. On a lost selection the scale from
    // column 7 is not touched and keeps its former value; a newly selected row overwrites it too.
    ProductInput entry = grid->ProductEntry();
    if (selected) entry.scale = grid->CellText(r, 7);
    entry.quantity = grid->CellText(r, 1), entry.number = grid->CellText(r, 2);
    entry.description = grid->CellText(r, 3), entry.vat = grid->CellText(r, 4);
    entry.price = grid->CellText(r, 5);
    grid->SetProductEntry(entry);
  });
  // The grid only announces that its totals changed; writing them into the dialog's fields is done
  // here.
  connect(grid, &ItemGridPart::totalsChanged, this, [this] { WriteTotalFields(*this); });
  connect(grid, &ItemGridPart::commandChosen, this, [this](int command) { OnCommand(command); });
  auto* events = new EditorEvents(this);
  m_editorEvents = events;
  // Grid and viewport are both watched, because Qt delivers keys to the grid itself but mouse
  // presses to its viewport. The controls must already exist when this runs, as the filter is
  // installed on each pointer directly.
  for (QObject* o : std::initializer_list<QObject*>{
           grid, grid->viewport(), Control(idc::CellEditor), Control(idc::Recipient1),
           Control(idc::DocumentTitle), Control(idc::Dunning2Bitmap), Control(idc::ConditionsLine)})
    o->installEventFilter(events);
}

// Returning true consumes the event, so the watched control never sees it; a break leads to the
// final false and the control handles the event as usual. Loss of focus is therefore only
// observed, while the keys acted on here are kept from the control.
bool CKentoDlg::EditorEventFilter(QObject* watched, QEvent* event) {
  ItemGridPart* grid = ItemGrid();
  QWidget* editor = Control(idc::CellEditor);
  switch (event->type()) {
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
        // Qt usually reports Shift+Tab as Key_Backtab, but Key_Tab can also arrive with the shift
        // modifier. Plain Tab has already returned above, so both forms end here and step left.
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
          // Enter is taken only in column 2, the product number. In the other columns it is not
          // consumed and goes on to the editor.
          if (grid->CurrentCell() != 0 && column == 2) {
            ProductLine().OnEnterKey();
            return true;
          }
        }
        break;
      }
      if (watched == Control(idc::Recipient1) &&
          (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
        ProductLine().OnEnterKey();
        return true;
      }
      if (watched == grid) {
        // With no row selected the key is not consumed and goes on to the grid.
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
      if (watched == editor && me->button() == Qt::RightButton) {
        grid->ShowContextMenu();
        return true;
      }
      if (watched == Control(idc::DocumentTitle) && me->button() == Qt::LeftButton) {
        TypeChoice().ShowDocumentTypeMenu();
        return true;
      }
      if (watched == Control(idc::ConditionsLine) && me->button() == Qt::LeftButton) {
        SideDialogs().OnConditions();
        return true;
      }
      if (watched == grid->viewport()) {
        if (me->button() == Qt::RightButton) {
          grid->OnMoveProductDown();
          return true;
        }
        // A press beside the open editor ends the edit; the grid then takes the press.
        if (grid->CurrentCell() != 0) grid->OnKillfocusCellEditor();
        // In an empty grid a press anywhere starts a new line. Otherwise it must lie below the
        // last row, where rowAt gives -1, and further right than 20 pixels: below the rows, x = 15
        // adds nothing and x = 21 adds a line. The press is not consumed.
        QPoint p = me->position().toPoint();
        if (grid->isVisible() && (grid->rowCount() == 0 || (grid->rowAt(p.y()) < 0 && p.x() > 20)))
          grid->AddLineForEditing();
      }
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (watched == Control(idc::Dunning2Bitmap)) {
        TypeChoice().SetTypeDunning3();
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

}  // namespace kalvo
