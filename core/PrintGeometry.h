#pragma once
// Page arithmetic shared by totals, pagination and output.
#include <string>

namespace kalvo {

double TenthMmToInch(int tenths);
int InchToTenthMm(double inches);
double ApplyAxisSign(double value);
// Pages for n letter lines (BRIEFTEXTZEILEN: first page, each following page).
int CountPages(int lineCount, int* remainder = nullptr);
int CumulativeLinesUpToPage(int page, const std::string& printSetText, int slipFlag, int slipType,
                            int linesPerFollowingPage, int unused, int firstPageLines,
                            int firstPageLinesWithSlip);
// Whether the following pages of an output go to another printer.
int CheckFollowPagePrinter(const std::string& printerName, int a, int b, int followFlag,
                           int outputMode);

}  // namespace kalvo
