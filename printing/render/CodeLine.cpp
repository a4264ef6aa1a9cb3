/*
 * Composes the slip's code line as text and supplies what its two ways of printing need: a point
 * size for the OCR face, or one bitmap per character. The text has fixed columns, so each part is
 * padded to its width.
 */
#include "printing/render/CodeLine.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "documents/DocumentRecord.h"
#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"
#include "printing/CPage.h"
#include "printing/render/PageJob.h"
#include "printing/render/PaymentSlip.h"

namespace kalvo {
namespace {

// A profile number field as the code line needs it: its leading number, whole, zero-filled.
std::string ZeroFilledNumber(const std::string& text, size_t width) {
  // Pads but does not cut: "123" at width 11 becomes "00000000123", while a number longer than
  // width pushes the rest of the line to the right.
  std::string digits = FormatFixed(std::round(LeadingDecimal(text)), 0);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

}  // namespace

int OcrPointSize(const std::string& face) {
  QFont font(QString::fromStdString(face));
  // At 1000 pixels the advance reads as thousandths of an em: 500 gives 7200 / 500 = 14.4, so 14
  // points.
  font.setPixelSize(1000);
  const double advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
  if (advance <= 0) return 12;
  // 1/10 inch is 7.2 points.
  return std::clamp(int(std::lround(7.2 * 1000 / advance)), 6, 24);
}

long long SlipCustomerNumber(const DocumentRecord& d, const ConfigValues& c) {
  if (c.ERLAGKUNDENDATEN == 0) return d.DOCNR;
  return c.KUNDENNUMMERAUFDOK ? d.KUNDENNR : 0;
}

std::string BuildCodeLine(const DocumentRecord& d, const ConfigValues& c) {
  char customer[32];
  std::snprintf(customer, sizeof customer, "%012lld", SlipCustomerNumber(d, c));
  // Without an account number the bank code is left out as well, even if the profile has one.
  const bool account = !c.ERLAGKONTONR.empty();
  std::string line = customer;
  line += "< " + ZeroFilledNumber(account ? c.ERLAGKONTONR : "", 11);
  line += "+ " + ZeroFilledNumber(account ? c.ERLAGBLZ : "", 8) + "> ";
  if (d.skontoAmount == 0) {
    char amount[32];
    // Rounded before the cast, which would cut: 1.15 * 100 is slightly below 115 in a double and
    // would lose a cent. 123.45 prints as "00000012345<".
    const double cents = RoundToDecimals(SlipAmount(d) * 100, 0);
    std::snprintf(amount, sizeof amount, "%011lld<", (long long)cents);
    line += amount;
  } else {
    line += std::string(12, ' ');
  }
  return line + " 40+";
}

std::string GlyphFileName(char c) {
  if (c >= '0' && c <= '9') return std::string("x") + c + ".bmp";
  if (c == '+') return "xp.bmp";
  if (c == '<') return "xk.bmp";
  if (c == '>') return "xg.bmp";
  return "xb.bmp";
}

std::vector<std::string> PrintGlyphs(CPage& page, const std::string& text, int top, int left) {
  std::vector<std::string> notices;
  // With left 100 the boxes start at 100, 125, 151 and 176: the half unit of the pitch is not lost
  // from one character to the next.
  for (size_t k = 0; k < text.size(); ++k) {
    // Right edges come from the unrounded left edge, so the boxes keep the pitch.
    const double x = left + kGlyphPitch * double(k);
    const int boxLeft = int(x);
    const int boxRight = int(x + kGlyphWidth);
    std::string notice = page.PrintBitmapInch(top / 254.0, boxLeft / 254.0,
                                              (top + kGlyphHeight) / 254.0, boxRight / 254.0,
                                              LocalFile(GlyphFileName(text[k])));
    // A notice does not end the loop; the remaining characters are still drawn.
    if (!notice.empty()) notices.push_back(std::move(notice));
  }
  return notices;
}

}  // namespace kalvo
