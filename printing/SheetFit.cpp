/*
 * Compares a document frame or a payment slip with the area a printer can print on, and words the
 * first side that does not fit for the user. Both checks convert the device's pixels to
 * millimetres through its resolution and the layout's tenths of a millimetre by dividing by ten.
 * An empty string means there is nothing to report. InvalidPageSizeMessage puts such a text behind
 * the refusal that names the printer.
 */
#include "printing/SheetFit.h"

#include <cstdio>

#include "core/config/PrintLayout.h"
#include "platform/Decimal.h"
#include "printing/CPage.h"

namespace kalvo {
namespace {

// One decimal with a decimal comma, as the German messages need: 4.5 becomes "4,5 mm".
std::string Mm(double mm) {
  std::string text = FormatFixedExact(mm, 1);
  for (char& c : text)
    if (c == '.') c = ',';
  return text + " mm";
}

}  // namespace

std::string FrameMisfit(const CPage& page, const PrintElement& frame, const char* format) {
  const PageDevice& dc = page.Device();
  // A surface without a printable area has nothing to check against, and the resolution test keeps
  // the divisions below from dividing by zero.
  if (!dc.PrintableArea() || dc.DpiX() <= 0 || dc.DpiY() <= 0) return {};
  const DeviceRect area = *dc.PrintableArea();
  // Millimetres per pixel: at 600 dpi 25.4 / 600 is about 0.042, so an area starting at pixel 100
  // begins about 4.2 mm down the sheet.
  const double mmX = 25.4 / dc.DpiX(), mmY = 25.4 / dc.DpiY();
  // The page's centring offset is left out: texts moved by it are kept inside the page.
  const double sheetW = dc.HorzRes() * mmX, sheetH = dc.VertRes() * mmY;
  const double left = frame.X / 10.0, top = frame.Y / 10.0;
  const double right = (frame.X + frame.width) / 10.0;
  const double bottom = (frame.Y + frame.height) / 10.0;
  // Half a pixel of rounding is no misfit.
  const double slack = 0.1;
  char buf[512];
  buf[0] = '\0';
  // The first side that fails is the one reported, in the order top, left, bottom, right. With
  // frame.Y 30 and a printable area from 4.2 mm, 3.0 + 0.1 is still less than 4.2, so the text
  // names 3,0 mm and 4,2 mm.
  if (top + slack < area.top * mmY) {
    std::snprintf(buf, sizeof buf,
                  "\"Abstand von Papieroberkante\" ist %s; der Drucker bedruckt das Blatt erst ab "
                  "%s.",
                  Mm(top).c_str(), Mm(area.top * mmY).c_str());
  } else if (left + slack < area.left * mmX) {
    std::snprintf(buf, sizeof buf,
                  "\"Abstand von Links\" ist %s; der Drucker bedruckt das Blatt erst ab %s.",
                  Mm(left).c_str(), Mm(area.left * mmX).c_str());
  } else if (bottom - slack > area.bottom * mmY) {
    std::snprintf(buf, sizeof buf,
                  "\"Abstand von Papieroberkante\" und \"Höhe\" reichen bis %s; der Drucker "
                  "bedruckt das Blatt (%s x %s) nur bis %s.",
                  Mm(bottom).c_str(), Mm(sheetW).c_str(), Mm(sheetH).c_str(),
                  Mm(area.bottom * mmY).c_str());
  } else if (right - slack > area.right * mmX) {
    std::snprintf(buf, sizeof buf,
                  "\"Abstand von Links\" und \"Breite\" reichen bis %s; der Drucker bedruckt das "
                  "Blatt (%s x %s) nur bis %s.",
                  Mm(right).c_str(), Mm(sheetW).c_str(), Mm(sheetH).c_str(),
                  Mm(area.right * mmX).c_str());
  }
  // The buffer stays empty when no branch was taken, so a fitting frame gets no advice about the
  // margins dialog.
  if (!buf[0]) return {};
  return std::string(buf) +
         "\nBitte ändern Sie die Werte unter Datei->Druckereinstellungen->\"Rändereinstellungen "
         "für Format " +
         format + "\".";
}

std::string SlipMisfit(const CPage& page, int left, int top, int right, int bottom) {
  const PageDevice& dc = page.Device();
  if (!dc.PrintableArea() || dc.DpiX() <= 0 || dc.DpiY() <= 0) return {};
  const DeviceRect area = *dc.PrintableArea();
  const double mmX = 25.4 / dc.DpiX(), mmY = 25.4 / dc.DpiY();
  const double sheetW = dc.HorzRes() * mmX, sheetH = dc.VertRes() * mmY;
  const std::string sheet = "(" + Mm(sheetW) + " x " + Mm(sheetH) + ")";
  const double slack = 0.1;
  // Only a side where the printer leaves a border is checked: on a sheet printed to its edges
  // the slip's place is the layout's, as it always was.
  const bool borderLeft = area.left > 0, borderTop = area.top > 0;
  // The area's right and bottom are positions on the sheet, not border widths. With HorzRes 4960
  // and area.right 4860 a border of 100 pixels is left; equal values mean no border and no check
  // on that side.
  const bool borderRight = area.right < dc.HorzRes(), borderBottom = area.bottom < dc.VertRes();
  std::string text;
  // The bottom edge comes first here, unlike in FrameMisfit, and hides any later misfit. A slip
  // ending at 2970 gives 297.0 - 0.1 = 296.9 mm, which is too far for an area ending at 292.1 mm.
  if (borderBottom && bottom / 10.0 - slack > area.bottom * mmY)
    text = "Der Zahlschein reicht bis " + Mm(bottom / 10.0) +
           " unter der Papieroberkante; der Drucker bedruckt das Blatt " + sheet + " nur bis " +
           Mm(area.bottom * mmY) + ".";
  else if (borderLeft && left / 10.0 + slack < area.left * mmX)
    text = "Der Zahlschein beginnt " + Mm(left / 10.0) +
           " vom linken Blattrand; der Drucker bedruckt das Blatt erst ab " +
           Mm(area.left * mmX) + ".";
  else if (borderTop && top / 10.0 + slack < area.top * mmY)
    text = "Der Zahlschein beginnt " + Mm(top / 10.0) +
           " unter der Papieroberkante; der Drucker bedruckt das Blatt erst ab " +
           Mm(area.top * mmY) + ".";
  else if (borderRight && right / 10.0 - slack > area.right * mmX)
    text = "Der Zahlschein reicht bis " + Mm(right / 10.0) +
           " vom linken Blattrand; der Drucker bedruckt das Blatt " + sheet + " nur bis " +
           Mm(area.right * mmX) + ".";
  if (text.empty()) return {};
  return text +
         "\nDer Zahlschein wird auf diesem Drucker nicht vollständig gedruckt. Bitte wählen Sie "
         "unter Datei->Druckereinstellungen einen Drucker mit kleinerem Rand oder ändern Sie die "
         "Höhenposition unter Datei->Einstellungen->Konfigurationseinstellungen->Zahlschein.";
}

// With an empty misfit the first sentence stands alone, without trailing blank lines;
// PrintTextList relies on this when it has no misfit to explain.
std::string InvalidPageSizeMessage(int printer, const std::string& misfit) {
  std::string text = "Ungültige Seitenmaße bei Drucker " + std::to_string(printer) + "! Abbruch!";
  return misfit.empty() ? text : text + "\n\n" + misfit;
}

}  // namespace kalvo
