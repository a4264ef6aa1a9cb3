#pragma once
// One row of the document overview as values and as texts: the state image, the column
// texts, the remark, the tab-separated row record other workstations receive, the
// document notice, the sort orders of the column headers and the summary line of a fill.
#include <array>
#include <string>
#include <vector>

#include "documents/OverviewColumns.h"

namespace kalvo {

using OverviewColumnTexts = std::array<std::string, kOverviewColumnCount>;

// The list's columns in their order (captions, alignment ...).
const std::array<OverviewColumn, kOverviewColumnCount>& OverviewColumns();
// Width of column i: element i of ODBCPROTADRAUSWAHLPOS when the list has it, else 100.
int OverviewColumnWidth(const std::vector<std::string>& positions, int column);

// The remark column: AMERKUNG, then " R:" (only after a remark) and REFERENZ for the types that
// print a reference (not SMS, e-mail, letter, receipt).
std::string OverviewRemark(int type, const std::string& remark, const std::string& reference);

// Image of the row in image list 1 by type and state.
int OverviewStateImage(int type, int cancelled, int paidDate);
// Texts of columns 1 to 16 (column 0 holds only the image).
OverviewColumnTexts OverviewRowTexts(const OverviewRowData& r);

// The row of a loaded document (the save and reload path: both ask flags, select and the
// invoice marking set).
OverviewRowData OverviewRowFromDocument(const DocumentRecord& d, int row);

// The row record sent for a row saved here: every field, each followed by a tab.
std::string OverviewRowRecord(const OverviewRowData& r);
// The document notice of a reloaded document: the same fields from the record, row -1 when the
// overview does not show it, without the dunning level.
std::string DocumentNoticeRecord(const DocumentRecord& d, int row);
// The fields of a row record up to the dunning level, starting at field `first` of the split
// message; false when the message is too short.
bool ParseOverviewRowRecord(const std::vector<std::string>& fields, size_t first,
                            OverviewRowData& out);

// ORDER BY text of a column header click; empty for a column without one.
std::string OverviewSortText(int column);

// The dispatch way a row's "Versandart" text names (later hits win), -1 when none.
int DispatchFromText(const std::string& text);

// The dispatch way the row's "Versandart" column names, as DispatchFromText reads it.
int OverviewDispatchWay(const OverviewRowData& r);

// The running sums of one fill.
struct OverviewSums {
  double invoiceTotal = 0.0;
  double paidTotal = 0.0;
  double receiptTotal = 0.0;
  void Add(int type, int cancelled, int paidDate, double amount);
};
// The summary line of a fill; the short form on a narrow screen, the receipt sum for view 14.
std::string OverviewSummaryText(int rows, const OverviewSums& sums, int screenWidth, int view);

// View codes of the filter commands: all types, and the receipts (whose sum the summary adds).
inline constexpr int kOverviewViewAllTypes = 1000;
inline constexpr int kOverviewViewReceipts = 14;

}  // namespace kalvo
