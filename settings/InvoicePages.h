#pragma once
// The invoice page CRechnung (numbering start, fee-note switch, payment texts, slip form, end
// files) and the dunning page CMahnung (the four dunning stages).
#include "settings/SettingsPage.h"

namespace kalvo {

const PageSpec& CRechnungPage();
const PageSpec& CMahnungPage();

}  // namespace kalvo
