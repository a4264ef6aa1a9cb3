#pragma once
// The document page CDoku: font, numbering, clerk, VAT and tax numbers, barcode, PDF backup
// folder, printed columns and marks, the two highlight colours.
#include <string>

#include "settings/SettingsPage.h"

namespace kalvo {

const PageSpec& CDokuPage();

// A font chosen in the font dialog: the face into the field, the size into the running values.
void TakeChosenFont(PageState& state, const std::string& face, int points);
// A colour chosen for a sample: the running value of its key at once (a Windows colour value);
// Cancel of the sheet does not take it back.
void TakeChosenColour(const char* key, unsigned colorRef);

}  // namespace kalvo
