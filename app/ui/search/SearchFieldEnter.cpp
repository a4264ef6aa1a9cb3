// Enter in the search field searches the addresses as the search button does, so a name can
// be typed and taken by keyboard.
#include <QEvent>
#include "app/ui/frame/CommandRegistration.h"
#include <QKeyEvent>

#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/frame/CKentoDlg.h"

namespace kalvo {
namespace {

class SearchFieldEnter : public QObject {
 public:
  explicit SearchFieldEnter(CKentoDlg* dlg) : QObject(dlg), dlg_(dlg) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    dlg_->OnCommand(idc::SearchButton);
    return true;
  }

 private:
  CKentoDlg* dlg_;
};

}  // namespace

void RegisterSearchFieldEnter() {
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) {
    if (QWidget* field = dlg.Control(idc::Search)) field->installEventFilter(new SearchFieldEnter(&dlg));
  });
}

}  // namespace kalvo
