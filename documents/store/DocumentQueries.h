#pragma once
// The two reads of stored documents: the header rows of the display period and the line rows
// (or, for the product report, sums over both tables), into the document table of the store.
#include <functional>
#include <string>
#include <vector>

#include "documents/OverviewRows.h"
#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

// Select lists of the known readers, in the order they read the columns by position.
const std::vector<std::string>& LoadHeaderColumns();      // one document: 49 entries
const std::vector<std::string>& LoadLineColumns();        // its item rows: 9 entries
const std::vector<std::string>& OverviewHeaderColumns();  // the overview list (kOverviewQueryColumns)
const std::vector<std::string>& SelectionHeaderColumns(); // dunning run and batch output: 28

// The statements as the queries build them from their inputs (the line text after the table
// names of the product report are put in).
// likeOperator: the header connection's (ILIKE on PostgreSQL); the text form shows LIKE.
SqlCommand HeaderQuery(const HeaderQueryInputs& inputs, const std::string& table, bool topForm,
                       int maxRows, const std::string& likeOperator);
std::string HeaderQueryText(const HeaderQueryInputs& inputs, const std::string& table, bool topForm,
                            int maxRows);
std::string LineQueryText(const DocumentStore& store, const LineQueryInputs& inputs,
                          const std::string& headerTable);

// The count and the running sums of the rows the header statement of the inputs gives, as one
// row (the rows, the invoices, the paid invoices, the receipts), summed as OverviewSums adds
// them; for the LIMIT dialect.
SqlCommand HeaderSumsQuery(const HeaderQueryInputs& inputs, const std::string& table, int maxRows,
                           const std::string& likeOperator);
// That row read into the sums; its count, -1 when the columns hold no such row.
[[nodiscard]] int ReadHeaderSums(const FetchedColumns& row, OverviewSums& sums);

// A header statement that failed: the error and the statement to the event log, the error the
// failure's text.
[[nodiscard]] Outcome HeaderQueryFailure(const std::string& error, const std::string& statement);
// What a list cut by the cap tells the user.
inline constexpr const char* kIncompleteListText = "Liste wurde nicht komplett angezeigt!";

// Long reads report how far they are: ProgramServices::RowsRead is called after every
// kRowProgressStep rows with the rows read so far, and false stops the reading there (the query
// then counts as stopped until the next one begins).
inline constexpr int kRowProgressStep = 1000;
bool LastQueryStopped();

// What a reader of result rows is told on the way: once the first `firstRows` rows are in (or
// all, when fewer came), and after every kRowProgressStep rows, where false stops the reading.
struct RowWatch {
  int firstRows = 0;
  std::function<void(const FetchedColumns& columns, int rows)> firstRowsRead;
  std::function<bool(int rows)> keepGoing;
};
struct RowsFetched {
  int rows = 0;
  bool incomplete = false;  // more than maxRows came
  bool stopped = false;     // keepGoing said stop
};
// Appends the rows of an executed statement to the columns, one per result column as far as
// there are columns; at most maxRows (-1: no cap).
RowsFetched FetchRows(odbc::Statement& stmt, FetchedColumns& data, int maxRows,
                      const RowWatch& watch, std::string* firstValue = nullptr);

}  // namespace kalvo
