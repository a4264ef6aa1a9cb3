#pragma once
// The report commands build their figures from the stored documents: the store carries a report
// kind while they run (the overview refill then collects instead of filling the list) and the
// accumulators the report writer draws from.
#include <string>
#include <vector>

#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

constexpr int kReportNone = 0;
constexpr int kReportTurnover = 20;          // "Umsatzentwicklung", the chosen year
constexpr int kReportTurnoverPrevious = 21;  // the year before
constexpr int kReportTopCustomers = 23;      // "Top 30 - Kunden"
constexpr int kReportTopDebtors = 24;        // "Top 30 - Schuldner"
constexpr int kReportTopProducts = 25;       // "Top 30 - Produkte"

constexpr int kTopListSize = 30;

// Query inputs of the grouped top lists as the refill asks them (kinds 23 and 24): customer
// number, the sum (with its alias in the LIMIT form), three name lines, postcode, country.
HeaderQueryInputs TopListInputs(int kind, bool topForm);
// Line query inputs of the product report over the period (exclusive bounds, as the report
// period never ends on a real day).
LineQueryInputs TopProductInputs(int periodFrom, int periodTo, bool topForm);

}  // namespace kalvo
