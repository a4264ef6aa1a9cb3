#pragma once
// The report files: the turnover chart, the top-30 charts and the text lists of one day or one
// customer. They are drawn with the PDF component's own text and shape operations, in points
// from the top-left corner of the page.
#include <span>
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

class PdfComponent;

enum class ReportResult {
  Written,
  NoData,       // no file
  NotWritable,  // no file
  Failed,       // the component could not finish the file (logged)
};

// What a report call did, and why a report without data or without a writable file was not
// written: the text for the command to show. Nothing is shown here.
struct [[nodiscard]] ReportWritten {
  ReportResult result = ReportResult::Written;
  Outcome refusal;  // NoData and NotWritable; success otherwise
};

// The twelve months of the turnover chart. labels: entry k (1 to 12) names the k-th month from
// the start month; current and previous hold calendar-month totals (index 1 to 12), so label k
// goes with the month (startMonth + k - 1) wrapped after December.
struct TurnoverFigures {
  std::string title;
  std::vector<std::string> labels;
  std::span<const double> current;
  std::span<const double> previous;
  int startMonth = 1;
  bool comparison = true;
};

// The top list: amounts, customer numbers (0 for products) and two texts per entry (customer
// name and place, or product number and designation); kind 23 customers, 24 debtors,
// 25 products.
struct TopListFigures {
  int kind = 23;
  std::string title;
  std::span<const double> amounts;
  std::span<const int> numbers;
  std::vector<std::string> firstTexts;
  std::vector<std::string> secondTexts;
};

// The summary line under the turnover chart.
std::string TurnoverSummary(const TurnoverFigures& figures);
// The entries the top list shows: those before the first amount of 0, at most 30.
int TopListCount(const TopListFigures& figures);

ReportWritten ReportTurnover(PdfComponent& pdf, const std::string& path,
                             const TurnoverFigures& figures);
ReportWritten ReportTop30(PdfComponent& pdf, const std::string& path,
                          const TopListFigures& figures);

// A text list on pages of the orientation (2 landscape, else portrait), closed by the totals
// of its amount column (the last 14 characters) and of the amounts whose paid date is set.
// show: the file is opened after writing.
struct ReportListRequest {
  bool show = true;
  std::string path;
  std::string title;
  std::string fontName = "Courier New";
  int pointSize = 11;
  int orientation = 2;
  bool pageNumbers = true;
  std::vector<std::string> lines;
};
ReportWritten ReportListPdf(PdfComponent& pdf, const ReportListRequest& request);

// The message for a report or document file the PDF folder does not let us write.
std::string PdfFileNotCreatedMessage(const std::string& path);

}  // namespace kalvo
