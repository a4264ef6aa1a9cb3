// The editor's own routines behind the searches and the selection list (taking an address,
// putting a product into the grid, the cell being edited, the country code), and Enter in the search field, which
// searches the addresses as the search button does.
#include <QEvent>
#include <QKeyEvent>

#include "app/editor/CellCodes.h"
#include "app/ui/AddressSearchCommands.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/SelectionEditorHooks.h"

namespace kalvo {
namespace {

class SearchFieldEnter : public QObject {
 public:
  explicit SearchFieldEnter(CKentoDlg* dlg) : QObject(dlg), dlg_(dlg) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    dlg_->OnCommand(kCmdSearchAddressButton);
    return true;
  }

 private:
  CKentoDlg* dlg_;
};

EditedCell CellOf(CKentoDlg& dlg, int code) {
  EditedCell cell;
  if (code == 0) return cell;
  int row = 0;
  SplitCellCode(code, row, cell.column);
  dlg.GetCellEditText(code, cell.text);
  return cell;
}

const bool g_installed = [] {
  SelectionEditorSteps& steps = SelectionEditorHooks();
  steps.takeAddress = [](CKentoDlg& dlg, int row) { dlg.TakeAddress(row); };
  steps.putSelectionIntoGrid = [](CKentoDlg& dlg, const GridProduct& p) {
    dlg.PutSelectionIntoGrid(p.quantity, p.number, p.description, p.vat, p.price, p.priceScale);
  };
  steps.countryCode = [](CKentoDlg& dlg) { return dlg.GetCountryCode(); };
  steps.editedCell = [](CKentoDlg& dlg) {
    int code = dlg.CurrentCell != 0 ? dlg.CurrentCell : dlg.LastEditedCellCode;
    return CellOf(dlg, code);
  };
  steps.openCell = [](CKentoDlg& dlg) { return CellOf(dlg, dlg.CurrentCell); };
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) {
    if (QWidget* field = dlg.Control(1001)) field->installEventFilter(new SearchFieldEnter(&dlg));
  });
  return true;
}();

}  // namespace
}  // namespace kalvo
