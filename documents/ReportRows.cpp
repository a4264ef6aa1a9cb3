/*
 * Lays out semicolon-separated report lines in fixed-width columns, in place.
 */
#include "documents/ReportRows.h"

#include "core/TextHelpers.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

struct ReportColumn {
  size_t width;
  bool right;
};
constexpr ReportColumn kColumns[] = {{7, false},  {12, false}, {12, false}, {14, false},
                                     {14, false}, {15, false}, {4, false},  {6, false},
                                     {12, false}, {10, true},  {14, true}};

std::string Fit(const std::string& text, const ReportColumn& column) {
  // Cutting first keeps the subtraction below from wrapping around. In the first column "12345678"
  // becomes "1234567"; in the tenth, "42" gets eight blanks before it.
  std::string cut = Cp1252Truncate(text, column.width);
  size_t length = Cp1252Length(cut);
  std::string fill(column.width - length, ' ');
  return column.right ? fill + cut : cut + fill;
}

}  // namespace

void FormatReportColumns(std::vector<std::string>& lines) {
  for (std::string& line : lines) {
    std::vector<std::string> parts = SplitText(line, ";", true);
    std::string out;
    // A line with fewer parts ends after its last one, without padding for the missing columns.
    for (size_t i = 0; i < parts.size() && i < std::size(kColumns); ++i)
      out += Fit(parts[i], kColumns[i]);
    line = out;
  }
}

}  // namespace kalvo
