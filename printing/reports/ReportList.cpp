/*
 * Prints ready-made fixed-width lines and closes them with totals. The amounts do not come in as
 * numbers: SumLines reads them back from the text columns before the document is begun, and
 * ReportListPdf then draws title, lines and totals. An empty list still gives a file, with totals
 * of zero.
 */
#include <cstdio>

#include "core/AmountFormatting.h"
#include "core/TextHelpers.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"
#include "printing/PdfComponent.h"
#include "printing/reports/ReportDocument.h"
#include "printing/reports/ReportPdf.h"

namespace kalvo {
namespace {

// The columns of the list lines, counted in characters of the fixed-width line.
constexpr size_t kAmountWidth = 14;
// The paid date takes bytes 45 to 58, counted from 0: 59 - 14 = 45.
constexpr size_t kPaidDateEnd = 59;
constexpr size_t kPaidDateWidth = 14;

struct ListTotals {
  double total = 0;
  double paid = 0;
};

ListTotals SumLines(const std::vector<std::string>& lines) {
  ListTotals sums;
  for (const std::string& line : lines) {
    // Such lines are still printed but count in neither sum.
    if (StartsWith(line, "STORNO")) continue;
    // Cp1252 has one byte per character, so the offsets below count columns; in UTF-8 an umlaut
    // would shift them.
    const std::string bytes = Utf8ToCp1252(line);
    const size_t n = bytes.size();
    std::string amount = bytes.substr(n > kAmountWidth ? n - kAmountWidth : 0);
    for (char& c : amount)
      if (c == ',') c = '.';
    const double value = LeadingDecimal(Trim(amount));
    sums.total += value;
    if (n >= kPaidDateEnd &&
        LeadingInteger(Trim(bytes.substr(kPaidDateEnd - kPaidDateWidth, kPaidDateWidth))) != 0)
      sums.paid += value;
  }
  return sums;
}

void PageNumber(PdfComponent& pdf, int page) {
  char text[32];
  std::snprintf(text, sizeof text, "---%d---", page);
  pdf.PrintTextAt(25, 38, 0, text);
}

}  // namespace

ReportWritten ReportListPdf(PdfComponent& pdf, const ReportListRequest& r) {
  const ListTotals sums = SumLines(r.lines);
  const bool landscape = r.orientation == 2;
  if (Outcome begun = BeginReportDocument(pdf, r.path, r.title, r.show, landscape, {r.fontName});
      !begun.Ok())
    return {ReportResult::NotWritable, std::move(begun)};
  const double pageHeight = landscape ? 595 : 842;
  pdf.SetPaintColor(0, 0, 0);
  SelectReportFont(pdf, r.fontName, r.pointSize);
  pdf.PrintTextInBox(100, 30, 742, 50, r.title, 1, 1);
  int page = 1;
  int n = 0;
  for (const std::string& line : r.lines) {
    const double y = 50 + 12 * n;
    pdf.PrintTextAt(25, y, 0, line);
    ++n;
    // Checked after printing, so the line that crosses the limit still stands on this page: in
    // landscape the limit is 535, and the 42nd line, at y = 542, is the last.
    if (y > pageHeight - 60) {
      if (r.pageNumbers) PageNumber(pdf, page);
      pdf.SetPageWidth(landscape ? 842 : 595);
      pdf.SetPageHeight(pageHeight);
      pdf.NewPage();
      SelectReportFont(pdf, r.fontName, r.pointSize);
      ++page;
      n = 0;
    }
  }
  const std::string totals =
      "---Summen--- Gesamtsumme: " + FormatAmountBySetting(sums.total, 2) +
      "; Bezahlte Beträge: " + FormatAmountBySetting(sums.paid, 2) +
      "; Offene Beträge: " + FormatAmountBySetting(sums.total - sums.paid, 2);
  // n is already the next free row, so n + 1 leaves one row blank above the totals.
  pdf.PrintTextAt(25, 50 + 12 * (n + 1), 0, totals);
  if (r.pageNumbers) PageNumber(pdf, page);
  return EndReportDocument(pdf);
}

}  // namespace kalvo
