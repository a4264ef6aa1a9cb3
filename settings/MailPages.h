#pragma once
// The e-mail page CSystem (how mail leaves, SMTP, copies, cover texts, PDF naming, telephone
// and fax) and the SMS page CSms (gateway and account).
#include <set>

#include "settings/SettingsPage.h"

namespace kalvo {

const PageSpec& CSystemPage();
const PageSpec& CSmsPage();

// CSystem::ShowSmtpFields: the SMTP fields shown exactly while SMTP is chosen.
void ShowSmtpFields(PageState& state);
// The SMS page's hidden gateway fields for a service (0 none, 1 the letter service, 2
// Clickatell), as CSms::ShowGatewayFields and CSms::ShowLetterServiceFields leave them.
std::set<int> SmsHiddenFields(int service);

}  // namespace kalvo
