#pragma once
// The code line of the payment slip is printed in OCR-B. The program ships the font as
// KALVO.HEX in the data folder; it is installed for the user once (copied to
// ~/.local/share/fonts/OCRB.TTF, fontconfig's cache renewed) and added to the running program,
// which read the font list before the file was there.
#include <string>

namespace kalvo {

enum class FontInstall { NotNeeded, Installed, Failed };

// Nothing when KALVO.HEX is missing from the current folder or OCRB.TTF is installed already.
// A failed copy shows "Der Kodierzeilenfont konnte nicht installiert werden!".
FontInstall InstallCodeLineFont();
std::string InstalledCodeLineFontPath();

}  // namespace kalvo
