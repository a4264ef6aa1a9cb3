#pragma once
// Fixed-width lines of the daily invoice list and the invoice overview reports.
#include <string>
#include <vector>

namespace kalvo {

// Rewrites each ";"-separated line as its parts padded and cut to the column widths
// 7, 12, 12, 14, 14, 15, 4, 6, 12, 10 (right), 14 (right); parts after the eleventh are
// dropped. Widths count Windows-1252 characters.
void FormatReportColumns(std::vector<std::string>& lines);

}  // namespace kalvo
