/*
 * Saves, loads and deletes address queries, each a search field and a term kept in a file the user
 * picks. The field lives in the program-wide stored values and the term in the dialog's members,
 * so saving and loading have to exchange members and controls around their work.
 * RegisterAddressQueryCommands ties the handlers to their command ids and gives the search button
 * its right click.
 */
#include "app/ui/AddressQueryCommands.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include <QEvent>
#include <QMouseEvent>

#include "app/ui/CKentoDlg.h"
#include "app/ui/SearchFieldCommands.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/valuetable/StoredValues.h"
#include "data/SavedQueries.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {

void OnSaveAddressQuery(CKentoDlg& dlg) {
  // Takes the term as typed; without this the file would get the member's older value.
  dlg.UpdateData(true);
  std::string path =
      CurrentFileDialogs().ChooseQueryFile(&dlg, true, Paths().SqlQueryFolder + "NeueAbfrage");
  if (!path.empty()) SaveAddressQuery(path, {Stored().AddressSearchField, dlg.Texts().m_strSearch});
  ChangeToDataFolder();
}

void OnLoadAddressQuery(CKentoDlg& dlg) {
  std::string path = CurrentFileDialogs().ChooseQueryFile(&dlg, false, Paths().SqlQueryFolder + "..");
  if (!path.empty()) {
    if (std::optional<AddressQuery> query = LoadAddressQuery(path)) {
      // The controls are read first, because UpdateData(false) below writes the members back and
      // would undo input not yet taken.
      dlg.UpdateData(true);
      Stored().AddressSearchField = query->field;
      dlg.SearchFields().UpdateSearchFieldButton();
      dlg.SetText(&WindowTexts::m_strSearch, query->term);
      dlg.UpdateData(false);
    }
  }
  ChangeToDataFolder();
}

void OnDeleteAddressQuery(CKentoDlg& dlg) {
  std::string path = CurrentFileDialogs().ChooseQueryFile(&dlg, false, Paths().SqlQueryFolder + "..");
  if (!path.empty()) DeleteAddressQuery(path);
  ChangeToDataFolder();
}

namespace {

// A right click on "Suche!(F6)" loads a query.
class SearchButtonRightClick : public QObject {
 public:
  SearchButtonRightClick(CKentoDlg& dlg, QObject* parent) : QObject(parent), dlg_(dlg) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      OnLoadAddressQuery(dlg_);
      // Consumes the press, so the button itself does not get it.
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CKentoDlg& dlg_;
};

}  // namespace

void RegisterAddressQueryCommands() {
  CKentoDlg::RegisterCommand(cmd::SaveAddressQuery, OnSaveAddressQuery);
  CKentoDlg::RegisterCommand(cmd::LoadAddressQuery, OnLoadAddressQuery);
  CKentoDlg::RegisterCommand(cmd::DeleteAddressQuery, OnDeleteAddressQuery);
  CKentoDlg::RegisterControlWiring([](CKentoDlg& dlg) {
    // With the button as parent, Qt deletes the filter together with the button.
    if (QWidget* button = dlg.Control(idc::SearchButton))
      button->installEventFilter(new SearchButtonRightClick(dlg, button));
  });
}

}  // namespace kalvo
