#pragma once
// The code line of the payment slip is printed in OCR-B. The program ships the font as
// KALVO.HEX in the data folder; it is installed for the user once (copied to
// ~/.local/share/fonts/OCRB.TTF, fontconfig's cache renewed) and added to the running program,
// which read the font list before the file was there.
#include <string>

#include "core/Outcome.h"

namespace kalvo {

enum class FontInstall { NotNeeded, Installed, Failed };

// What the install did; a failed copy carries "Der Kodierzeilenfont konnte nicht installiert
// werden!" for the caller to show. Nothing is shown here.
struct [[nodiscard]] FontInstallResult {
  FontInstall state = FontInstall::NotNeeded;
  Outcome failure;
};

// Nothing when KALVO.HEX is missing from the current folder or OCRB.TTF is installed already.
FontInstallResult InstallCodeLineFont();
std::string InstalledCodeLineFontPath();

}  // namespace kalvo
