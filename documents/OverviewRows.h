#pragma once
// One row of the document overview as values and as texts: the state image, the seventeen
// column texts, the remark, the tab-separated row record other workstations receive, the
// document notice, the sort orders of the column headers and the summary line of a fill.
#include <array>
#include <string>
#include <vector>

namespace kalvo {

struct DocumentRecord;

// The values of one row, in the order the overview takes them.
struct OverviewRowData {
  int source = 0;  // 0 saved here, 1 query, 2 received over the network
  int askEarlierDunning = 0;   // both set: a paid 2nd/3rd dunning letter marks and asks
  int askEarlierDunning2 = 0;
  int select = 0;
  int row = 0;  // index to insert at or to write; -1 nothing is done
  int ID = 0;
  int DOCTYPE = 0;
  int MAHNUNG = 0;
  int STORNO = 0;
  int BEZAM = 0;
  double EBETRAG = 0.0;
  int KUNDENNR = 0;
  int DOCNR = 0;
  std::string NAME1, NAME2, NAME3;
  int LAND = 0;
  std::string PLZ, ORT;
  int DOCDATUM = 0;
  int BEZAHLTU = 0;
  int VERSAND = 0;
  int AUSGABE = 0;
  int KOPIEVER = 0;
  std::string remark;
  std::string HANDY, EMAIL;
  int DOCZEIT = 0;
  double ZEICHEN1 = 0.0;
  int markInvoicesPaid = 0;  // a paid dunning letter marks the invoices it dunned as paid
};

inline constexpr int kOverviewColumnCount = 17;
using OverviewColumnTexts = std::array<std::string, kOverviewColumnCount>;

// Captions and alignment (true: right) of the overview's columns.
struct OverviewColumn {
  const char* caption;
  bool rightAligned;
};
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

// The row record sent for a row saved here: fields 0 to 27, each followed by a tab.
std::string OverviewRowRecord(const OverviewRowData& r);
// The document notice of a reloaded document: the same fields from the record, row -1 when the
// overview does not show it, without the dunning level.
std::string DocumentNoticeRecord(const DocumentRecord& d, int row);
// Fields 0 to 26 of a row record starting at field `first` of the split message; false when the
// message is too short.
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
