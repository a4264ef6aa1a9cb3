#pragma once
// Whether a page frame lands on the part of the sheet the printer prints. Frames are placed from
// the sheet's corner, as the margins dialog names them ("Abstand von Papieroberkante", "Abstand
// von Links"); a printer's unprintable border is where nothing of the frame may lie.
#include <string>

namespace kalvo {

class CPage;
struct PrintElement;

// Empty when the frame (1/10 mm) lies on the printable part of the page's sheet, or when the
// surface is no printer; else what does not fit and where to change it, for the lines after
// "Ungültige Seitenmaße bei Drucker N! Abbruch!". format names the margins button ("A4", "A3").
std::string FrameMisfit(const CPage& page, const PrintElement& frame, const char* format);

// Empty when the payment slip's print (1/10 mm from the sheet's corner) lies on the printable
// part of the page's sheet, or when the surface is no printer; else which edge of the slip lies
// in the printer's border, with both measures.
std::string SlipMisfit(const CPage& page, int left, int top, int right, int bottom);

// The refusal as the user reads it: the printer's message, then the misfit when there is one.
std::string InvalidPageSizeMessage(int printer, const std::string& misfit);

}  // namespace kalvo
