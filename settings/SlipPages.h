#pragma once
// The payment-slip page CErlagschein (texts, bank details and positions of the slip) and the
// receipt page Quittung (the receipt template).
#include "settings/SettingsPage.h"

namespace kalvo {

const PageSpec& CErlagscheinPage();
const PageSpec& QuittungPage();

}  // namespace kalvo
