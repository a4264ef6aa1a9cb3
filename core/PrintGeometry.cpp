/*
 * Converts print measures, counts letter pages and lines, and decides on the printer for follow
 * pages. The results depend on the current configuration and run state, so these must be loaded
 * first.
 */
#include "core/PrintGeometry.h"

#include "core/Globals.h"
#include "core/config/ConfigValues.h"

namespace kalvo {

double TenthMmToInch(int tenths) { return tenths / 254.0; }

// The cast cuts off the fraction instead of rounding.
int InchToTenthMm(double inches) { return int(inches * 2.54 * 100); }

double ApplyAxisSign(double value) { return State().invertYAxis ? -value : value; }

int CountPages(int n, int* remainder) {
  int F = Config().BRIEFTEXTZEILEN[0], S = Config().BRIEFTEXTZEILEN[1];
  if (F <= 0 || S <= 0) {  // a broken profile must not divide by zero
    if (remainder) *remainder = 0;
    return 1;
  }
  if (n <= F) {
    if (remainder) *remainder = n % F;
    return 1;
  }
  // With F = 20, S = 30 and n = 75, 55 lines remain: one full page and 25 over, so 3 pages. A
  // remainder of 0 means the last page is full.
  int rest = (n - F) % S;
  if (remainder) *remainder = rest;
  return 1 + (n - F) / S + (rest != 0 ? 1 : 0);
}

int CumulativeLinesUpToPage(int page, const std::string& printSetText, int slipFlag, int slipType,
                            int B, int, int C, int D) {
  bool W = slipFlag != 0 && slipType == 1;
  int first = W ? D : C;
  // With B = 30, C = 20, D = 15, the slip and a print set text, page 3 ends at 15 + 20 + 30 = 65
  // lines.
  int second = (W && !printSetText.empty()) ? C : B;
  if (page <= 1) return first;
  if (page == 2) return first + second;
  return first + second + (page - 2) * B;
}

int CheckFollowPagePrinter(const std::string& printerName, int a, int b, int followFlag,
                           int outputMode) {
  if (outputMode == 4 || outputMode == 8) return 0;
  if (followFlag && State().serverClientNumber == 0) return 1;
  if (printerName != State().printer1Name)
    return ((a == 1 && b == 2) || (a == 0 && b == 1)) ? 1 : 0;
  return 0;
}

}  // namespace kalvo
