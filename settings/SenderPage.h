#pragma once
// The sender page CAbsender: country, currency, sender line, update check, conditions line and
// the letterhead and signature bitmaps.
#include "settings/SettingsPage.h"

namespace kalvo {

const PageSpec& CAbsenderPage();

// CAbsender::ReadLogoInfo and CAbsender::ReadSignatureInfo on the page's members.
void ReadLogoInfo(PageState& state);
void ReadSignatureInfo(PageState& state);

}  // namespace kalvo
