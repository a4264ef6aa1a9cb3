/*
 * Fixes the order of the pages and finds a page's tab by its class name; the position in the list
 * is the tab number.
 */
#include "settings/SettingsPages.h"

#include "settings/DatabasePages.h"
#include "settings/DocumentSettingsPage.h"
#include "settings/InvoicePages.h"
#include "settings/MailPages.h"
#include "settings/SenderPage.h"
#include "settings/SlipPages.h"

namespace kalvo {

const std::vector<const PageSpec*>& SettingsPages() {
  static const std::vector<const PageSpec*> pages = {
      &CAbsenderPage(), &CDokuPage(),   &CRechnungPage(), &CErlagscheinPage(),
      &QuittungPage(),  &CMahnungPage(), &CSystemPage(),   &CSmsPage(),
      &CAdressenPage(), &CProduktePage(), &CUebersichtPage(),
  };
  return pages;
}

// Compares the whole name with case; an unknown name gives the same 0 as "CAbsender", so callers
// cannot tell them apart.
int SettingsPageIndex(std::string_view pageClass) {
  const auto& pages = SettingsPages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pageClass == pages[i]->pageClass) return int(i);
  return 0;
}

}  // namespace kalvo
