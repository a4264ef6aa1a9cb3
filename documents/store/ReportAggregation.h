#pragma once
// The report commands' figures from the stored documents: each report query opens the store,
// reads its rows, collects them and closes again, and returns what it collected with what the
// user is to be told. The store keeps nothing of a report.
#include <array>
#include <string>
#include <vector>

#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

constexpr int kReportTurnover = 20;      // "Umsatzentwicklung"
constexpr int kReportTopCustomers = 23;  // "Top 30 - Kunden"
constexpr int kReportTopDebtors = 24;    // "Top 30 - Schuldner"
constexpr int kReportTopProducts = 25;   // "Top 30 - Produkte"

constexpr int kTopListSize = 30;

// Calendar-month totals of the invoices read (entry m for month m, entry 0 for those without a
// date), and how many rows were read.
struct MonthlyTotals {
  std::array<double, 13> amounts{};
  int rows = 0;
};

// A top list in the order read, at most kTopListSize entries; entries past the list hold 0.
struct TopList {
  std::array<double, kTopListSize> amounts{};
  std::array<int, kTopListSize> numbers{};  // customer numbers; 0 for products
  std::vector<std::string> names;           // the customer's name, or the product number
  std::vector<std::string> places;          // country letters and postcode, or the designation
};

// What a report query brings back: its figures, what the open and the query have to tell (in
// order, logged, for the command to show) and whether the user stopped the reading.
template <class Figures>
struct [[nodiscard]] ReportRead {
  Figures figures;
  std::vector<std::string> messages;
  bool stopped = false;
};

// The invoices of the display period summed by calendar month; cancelled ones do not count.
ReportRead<MonthlyTotals> QueryMonthlyTotals(DocumentStore& store);
// The top customers (kReportTopCustomers) or debtors (kReportTopDebtors, unpaid invoices only)
// of the display period by the sum of their invoices, largest first.
ReportRead<TopList> QueryTopList(DocumentStore& store, int kind);
// The products of the invoices dated between the bounds (exclusive) by the sum of their lines.
ReportRead<TopList> QueryTopProducts(DocumentStore& store, int periodFrom, int periodTo);

// The labels of the twelve months from the start month of the period start (YYYYMM00) on,
// "Apr. 2024"; entry 0 stays empty. A start without a month counts from January.
std::vector<std::string> MonthLabels(int periodFrom);

// The collecting of the fetched rows: the header rows of the overview's columns into monthly
// totals, the grouped header rows of TopListInputs and the line rows of TopProductInputs into a
// top list.
MonthlyTotals AddMonthlyTotals(const DocumentStore& store);
TopList FillTopList(const DocumentStore& store);
TopList FillTopProducts(const DocumentStore& store);

// Query inputs of the grouped top lists: customer number, the sum (with its alias in the LIMIT
// form), three name lines, postcode, country.
HeaderQueryInputs TopListInputs(int kind, bool topForm);
// Line query inputs of the product report over the period (exclusive bounds, as the report
// period never ends on a real day); the header table is joined.
LineQueryInputs TopProductInputs(int periodFrom, int periodTo, bool topForm);

}  // namespace kalvo
