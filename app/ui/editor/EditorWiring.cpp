#include "app/ui/editor/EditorWiring.h"

#include "app/editor/EditedDocument.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTextEdit>
#include <vector>

#include "app/editor/CellCodes.h"
#include "app/ui/itemgrid/CProduktStrg.h"
#include "app/ui/editor/DocumentTypeCommands.h"
#include "app/ui/editor/EditorSideDialogs.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWiringHost.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/itemgrid/ProductLineCommands.h"
#include "core/CommandIds.h"

namespace kalvo {
namespace {

// The grid's own commands.
using GridHandler = void (ItemGridPart::*)();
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

class EditorEvents : public QObject {
 public:
  explicit EditorEvents(EditorWiring& wiring) : m_wiring(wiring) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return m_wiring.FilterEvent(watched, event); }

 private:
  EditorWiring& m_wiring;
};

}  // namespace

EditorWiring::EditorWiring(EditorWiringHost& host, const EditedDocument& document, EditorView& view,
                           ProductLineCommands& productLine, DocumentTypeCommands& typeChoice,
                           EditorSideDialogs& sideDialogs)
    : m_host(host),
      m_document(document),
      m_view(view),
      m_productLine(productLine),
      m_typeChoice(typeChoice),
      m_sideDialogs(sideDialogs),
      m_events(std::make_unique<EditorEvents>(*this)) {}

EditorWiring::~EditorWiring() = default;

std::span<const int> EditorWiring::CommandIds() {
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
    std::vector<int> all{kPanelContextMenu, 6, 7, 8, 9, kPanelDeleteLine};
    for (const auto& [code, command] : kPanelCommands) all.push_back(code);
    return all;
  }();
  return codes;
}

void EditorWiring::RunCommand(int id) {
  ItemGridPart& grid = m_host.Grid();
  for (const GridCommandRow& c : kGridCommands)
    if (c.id == id) (grid.*c.handler)();
  for (const auto& [command, column] : kGoToColumn)
    if (command == id) grid.GoToColumn(column);
  for (const auto& [command, conversion] : kVatCommands)
    if (command == id) grid.ConvertPricesVat(conversion);
}

void EditorWiring::RunPanelAction(int code) {
  if (code == kPanelContextMenu) return m_host.PostGridContextMenu();
  if (code == kPanelDeleteLine) return m_host.Grid().OnDeleteProductLine();
  if (code >= 6 && code <= 9) {
    using Step = ItemGridPart::CellStep;
    static const Step kSteps[] = {Step::Next, Step::Previous, Step::Up, Step::Down};
    CProduktStrg* panel = m_host.ProductEntryPanel();
    if (m_host.Grid().OpenCellFrom(panel ? panel->ReturnCell() : 0, kSteps[code - 6]) && panel)
      panel->SetActionCode(CProduktStrg::kNoAction);
    return;
  }
  // The panel's product buttons run the product commands of the menu.
  for (const auto& [panelCode, command] : kPanelCommands)
    if (panelCode == code) m_host.OnCommand(command);
}

void EditorWiring::Wire() {
  ItemGridPart* grid = &m_host.Grid();
  QObject* context = m_events.get();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setWordWrap(true);
  grid->Attach(&m_host.GridEditing(), &m_document,
               qobject_cast<QTextEdit*>(m_host.Control(idc::CellEditor)));
  m_view.SetupListFonts();
  m_view.SetupGridColumnsA();
  QObject::connect(grid, &QTableWidget::cellClicked, grid, &ItemGridPart::OnGridClick);
  QObject::connect(grid, &QTableWidget::cellDoubleClicked, grid, &ItemGridPart::OnGridClick);
  // The product input line follows the selected row: a row losing its selection hands over its
  // columns 1 to 5, the newly selected row all six.
  QObject::connect(grid, &ItemGridPart::rowSelectionChanged, context, [grid](int r, bool selected) {
    ProductInput entry = grid->ProductEntry();
    if (selected) entry.scale = grid->CellText(r, 7);
    entry.quantity = grid->CellText(r, 1), entry.number = grid->CellText(r, 2);
    entry.description = grid->CellText(r, 3), entry.vat = grid->CellText(r, 4);
    entry.price = grid->CellText(r, 5);
    grid->SetProductEntry(entry);
  });
  QObject::connect(grid, &ItemGridPart::totalsChanged, context, [this] { m_view.WriteTotalFields(); });
  QObject::connect(grid, &ItemGridPart::commandChosen, context, [this](int command) { m_host.OnCommand(command); });
  for (QObject* o : std::initializer_list<QObject*>{
           grid, grid->viewport(), m_host.Control(idc::CellEditor), m_host.Control(idc::Recipient1),
           m_host.Control(idc::DocumentTitle), m_host.Control(idc::Dunning2Bitmap),
           m_host.Control(idc::ConditionsLine)})
    o->installEventFilter(context);
}

bool EditorWiring::FilterEvent(QObject* watched, QEvent* event) {
  ItemGridPart* grid = &m_host.Grid();
  QWidget* editor = m_host.Control(idc::CellEditor);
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
          if (grid->CurrentCell() != 0 && column == 2) {
            m_productLine.OnEnterKey();
            return true;
          }
        }
        break;
      }
      if (watched == m_host.Control(idc::Recipient1) &&
          (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
        m_productLine.OnEnterKey();
        return true;
      }
      if (watched == grid) {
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
      if (watched == m_host.Control(idc::DocumentTitle) && me->button() == Qt::LeftButton) {
        m_typeChoice.ShowDocumentTypeMenu();
        return true;
      }
      if (watched == m_host.Control(idc::ConditionsLine) && me->button() == Qt::LeftButton) {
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
        if (grid->isVisible() && (grid->rowCount() == 0 || (grid->rowAt(p.y()) < 0 && p.x() > 20)))
          grid->AddLineForEditing();
      }
      break;
    }
    case QEvent::MouseButtonDblClick:
      if (watched == m_host.Control(idc::Dunning2Bitmap)) {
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
