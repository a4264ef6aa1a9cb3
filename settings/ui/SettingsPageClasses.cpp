/*
 * Ties each page class to its page specification and creates pages by tab index. The constructors
 * hand the specification and the parent to SettingsPageWidget, which does the rest, so a change to
 * a page's rows belongs in its specification. CreateSettingsPage picks the class from a table.
 */
#include "settings/ui/SettingsPageClasses.h"

#include <iterator>

#include "settings/DatabasePages.h"
#include "settings/DocumentSettingsPage.h"
#include "settings/InvoicePages.h"
#include "settings/MailPages.h"
#include "settings/SenderPage.h"
#include "settings/SlipPages.h"

namespace kalvo {

CAbsender::CAbsender(QWidget* parent) : SettingsPageWidget(CAbsenderPage(), parent) {}
CDoku::CDoku(QWidget* parent) : SettingsPageWidget(CDokuPage(), parent) {}
CRechnung::CRechnung(QWidget* parent) : SettingsPageWidget(CRechnungPage(), parent) {}
CErlagschein::CErlagschein(QWidget* parent) : SettingsPageWidget(CErlagscheinPage(), parent) {}
Quittung::Quittung(QWidget* parent) : SettingsPageWidget(QuittungPage(), parent) {}
CMahnung::CMahnung(QWidget* parent) : SettingsPageWidget(CMahnungPage(), parent) {}
CSystem::CSystem(QWidget* parent) : SettingsPageWidget(CSystemPage(), parent) {}
CSms::CSms(QWidget* parent) : SettingsPageWidget(CSmsPage(), parent) {}
CAdressen::CAdressen(QWidget* parent) : SettingsPageWidget(CAdressenPage(), parent) {}
CProdukte::CProdukte(QWidget* parent) : SettingsPageWidget(CProduktePage(), parent) {}
CUebersicht::CUebersicht(QWidget* parent) : SettingsPageWidget(CUebersichtPage(), parent) {}

// The new page belongs to parent, which deletes it as its Qt child; with a null parent the caller
// has to delete it.
SettingsPageWidget* CreateSettingsPage(int index, QWidget* parent) {
  using Factory = SettingsPageWidget* (*)(QWidget*);
  // The position in the table is the tab index: 0 gives CAbsender, 3 CErlagschein and 10
  // CUebersicht. A page that is added or moved has to change place here and in SettingsPages()
  // alike. The lambdas spell out their return type because they could not convert to Factory if
  // they returned the derived pointer.
  static const Factory factories[] = {
      [](QWidget* p) -> SettingsPageWidget* { return new CAbsender(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CDoku(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CRechnung(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CErlagschein(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new Quittung(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CMahnung(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CSystem(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CSms(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CAdressen(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CProdukte(p); },
      [](QWidget* p) -> SettingsPageWidget* { return new CUebersicht(p); },
  };
  // The sign is tested first, as a negative index would turn into a huge size_t. An index outside
  // 0 to 10 gives nullptr.
  return index >= 0 && size_t(index) < std::size(factories) ? factories[index](parent) : nullptr;
}

}  // namespace kalvo
