#pragma once
// The eleven pages of the settings sheet "Einstellungen", in tab order.
#include <string_view>
#include <vector>

#include "settings/SettingsPage.h"

namespace kalvo {

const std::vector<const PageSpec*>& SettingsPages();
// The tab of a page by its class ("CSystem"); 0, the first page, for a name no page has.
int SettingsPageIndex(std::string_view pageClass);

}  // namespace kalvo
