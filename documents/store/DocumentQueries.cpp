/*
 * Builds the SELECT statements for stored document headers and item lines, runs them on the
 * store's two connections and copies the result as text into its column arrays. Both queries go
 * the same way: learn the table's columns if the open did not, widen the arrays to match, build
 * the statement, then let FetchRows read it row by row. The row counts land in the store beside
 * the arrays. Whether the latest read was stopped by the user is kept in one flag that both
 * queries share.
 */
#include "documents/store/DocumentQueries.h"

#include <iterator>
#include <new>

#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/ProgramServices.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/odbc/TextRowReader.h"
#include "documents/DocumentTable.h"
#include "documents/OverviewColumns.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

bool g_stopped = false;
// The constant exists for its initializer, which registers the reset of g_stopped at program
// start.
const bool g_registered = RegisterGlobalReset([] { g_stopped = false; });

// An empty list selects every column; {"ID", "DOCNR"} gives "ID, DOCNR".
std::string ColumnText(const std::vector<std::string>& select) {
  if (select.empty()) return "*";
  std::string out;
  for (size_t i = 0; i < select.size(); ++i) out += (i ? ", " : "") + select[i];
  return out;
}

constexpr long long kFirstReserve = 1024;

// Reserving only saves reallocations, so a failure is swallowed. The retry asks for 1024 rows and
// cannot recurse again, because 1024 is not above kFirstReserve.
void Reserve(FetchedColumns& data, int columns, long long rows) {
  try {
    for (int c = 0; c < columns; ++c) data[static_cast<size_t>(c)].reserve(size_t(rows));
  } catch (const std::bad_alloc&) {
    // A system that will not promise that much: the arrays grow as the rows come.
    if (rows > kFirstReserve) Reserve(data, columns, kFirstReserve);
  }
}

// The running program's progress display, which may stop a long read.
RowWatch ProgressWatch() {
  // firstRowsRead stays empty, so these reads report progress but never announce a first
  // screenful.
  RowWatch watch;
  watch.keepGoing = [](int rows) { return Services().RowsRead(rows); };
  return watch;
}

}  // namespace

bool LastQueryStopped() { return g_stopped; }

Outcome HeaderQueryFailure(const std::string& error, const std::string& statement) {
  LogToEventLog(0, error);
  LogToEventLog(0, statement);
  return Outcome::Failed(FailureKind::Statement, error);
}

// The order is fixed: notices of the table upgrade, then the failure, then the hint that the list
// was cut.
std::vector<std::string> QueriedRows::Messages() const {
  std::vector<std::string> texts = notices;
  if (!failure.Ok()) texts.push_back(failure.Message());
  if (incomplete) texts.emplace_back(kIncompleteListText);
  return texts;
}

RowsFetched FetchRows(odbc::Statement& stmt, FetchedColumns& data, int maxRows,
                      const RowWatch& watch, std::string* firstValue) {
  int n = stmt.ColumnCount();
  // Result columns beyond the arrays are not stored, and arrays beyond the result columns are left
  // untouched.
  int stored = std::min<int>(n, static_cast<int>(data.size()));
  // Room for the rows the driver says are coming, else for as many as the cap lets come (only
  // the part used is ever touched), else for a first screenful: growing 32 arrays row by row
  // costs more than reading the rows.
  long long expected = stmt.RowCount();
  if (expected <= 0) expected = maxRows >= 0 ? maxRows + 1LL : kFirstReserve;
  // With a cap of 500, a driver that announces 20000 rows leads to room for 501, one that
  // announces 40 to room for 40. The 1LL keeps the addition from overflowing at the largest int.
  if (maxRows >= 0) expected = std::min<long long>(expected, maxRows + 1LL);
  Reserve(data, stored, expected);
  RowsFetched out;
  int& rows = out.rows;
  // Without a callback this starts as true, so the empty function is never called.
  bool firstTold = !watch.firstRowsRead;
  odbc::TextRowReader reader(stmt, stored);
  while (reader.Next()) {
    // Asked when row 1001, 2001 and so on has already been fetched; on a stop that row is dropped
    // and rows stays at 1000 or 2000. This comes before the cap check, so a stop at the cap counts
    // as stopped, not as incomplete.
    if (rows > 0 && rows % kRowProgressStep == 0 && watch.keepGoing && !watch.keepGoing(rows)) {
      out.stopped = true;
      break;
    }
    // Only a row beyond the cap proves that more came: exactly maxRows rows leave incomplete
    // false.
    if (maxRows >= 0 && rows >= maxRows) {
      out.incomplete = true;
      break;
    }
    // Without any row the caller's string keeps its old value.
    if (firstValue && rows == 0 && stored > 0) *firstValue = reader.Value(0);
    for (int c = 0; c < stored; ++c) {
      odbc::TextColumn& column = data[static_cast<size_t>(c)];
      // A NULL takes a place too, otherwise the columns would differ in length and one index would
      // no longer mean the same row in all of them.
      if (reader.IsNull(c))
        column.push_null();
      else
        column.push_back(reader.Value(c));
    }
    ++rows;
    if (!firstTold && rows == watch.firstRows) {
      firstTold = true;
      watch.firstRowsRead(data, rows);
    }
  }
  // Reached when fewer than firstRows rows came, including none, and when firstRows is 0, which
  // the count in the loop never equals. After a read error the callback is not told.
  if (!firstTold && !stmt.Failed()) watch.firstRowsRead(data, rows);
  return out;
}

// The columns the document loader reads, in its order.
const std::vector<std::string>& LoadHeaderColumns() {
  static const std::vector<std::string> columns(std::begin(kLoadHeaderColumns),
                                                std::end(kLoadHeaderColumns));
  return columns;
}

const std::vector<std::string>& LoadLineColumns() {
  static const std::vector<std::string> columns(std::begin(kLoadLineColumns),
                                                std::end(kLoadLineColumns));
  return columns;
}

const std::vector<std::string>& OverviewHeaderColumns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> names;
    for (const OverviewColumn& column : kOverviewQueryColumns) names.emplace_back(column.name);
    return names;
  }();
  return columns;
}

const std::vector<std::string>& SelectionHeaderColumns() {
  static const std::vector<std::string> columns = {
      "ID",       "DOCTYPE",  "DOCNR",   "DOCDATUM", "NAME1",   "NAME2",   "NAME3",
      "STRASSE",  "LAND",     "PLZ",     "ORT",      "KUNDENNR", "RABATT", "SKONTO",
      "BEZAHLTU", "ZAHLUNGZ", "EBETRAG", "SEBETRAG", "BEZAM",   "VERSAND", "AMERKUNG",
      "STORNO",   "HANDY",    "EMAIL",   "DOCZEIT",  "MAHNUNG", "MAHNDAT", "REFERENZ"};
  return columns;
}

SqlCommand HeaderQuery(const HeaderQueryInputs& in, const std::string& table, bool topForm,
                       int maxRows, const std::string& likeOperator) {
  // The sort placeholder is replaced in the head and the tail only; the filter is appended as its
  // own command, so its text is not touched.
  auto sorted = [&](const std::string& text) {
    return ReplaceAll(text, "XXSORTIERUNGXX", in.ascending == 0 ? "DESC" : "ASC");
  };
  const std::string date = Stored().displayPeriodByDocDate ? "DOCDATUM" : "BEZAM";
  std::string head = "SELECT ";
  if (topForm) head += "TOP " + std::to_string(maxRows);
  head += " " + ColumnText(in.headerSelect) + " FROM " + table;
  head += " WHERE ";
  SqlCommand sql(sorted(head));
  // In parentheses, so a filter of alternatives is limited to the period as a whole.
  if (!in.headerWhere.empty())
    sql.Sql("(").Append(in.headerWhere.Command(likeOperator)).Sql(") AND ");
  std::string tail = date + " >= " + std::to_string(Stored().displayPeriodFrom) + " AND " + date +
                     " <= " + std::to_string(Stored().displayPeriodTo);
  if (!in.headerGroup.empty()) {
    tail += " " + in.headerGroup;
    // The LIMIT form sorts a grouped report by SUMMEN, so the select list has to supply a column
    // of that name.
    tail += " ORDER BY " + std::string(topForm ? in.headerOrder : "SUMMEN") + " DESC";
  } else if (!in.headerOrder.empty()) {
    tail += " ORDER BY " + in.headerOrder;
    // The newest first, whatever the sort flag says.
    if (in.headerOrder == "ID") tail += " DESC";
  }
  if (!topForm) tail += " LIMIT " + std::to_string(maxRows);
  sql.Sql(sorted(tail));
  return sql;
}

SqlCommand HeaderSumsQuery(const HeaderQueryInputs& inputs, const std::string& table, int maxRows,
                           const std::string& likeOperator) {
  HeaderQueryInputs amounts = inputs;
  // The outer sums need exactly these four columns, whatever the list itself selects. The inner
  // statement keeps its filter, period and LIMIT, so the sums cover the same rows as the list.
  // Example: a paid invoice of 100, an unpaid one of 50, a cancelled one of 30 and a receipt of 20
  // give count 4 and the sums 150, 100 and 20.
  amounts.headerSelect = {"DOCTYPE", "STORNO", "BEZAM", "EBETRAG"};
  // A missing number counts as 0, as the rows' reading takes it.
  const std::string invoice = "COALESCE(DOCTYPE, 0) = " + std::to_string(kInvoice) +
                              " AND COALESCE(STORNO, 0) = 0";
  auto sum = [](const std::string& condition) {
    return "SUM(CASE WHEN " + condition + " THEN EBETRAG ELSE 0 END)";
  };
  SqlCommand sql("SELECT COUNT(*), " + sum(invoice) + ", " +
                 sum(invoice + " AND COALESCE(BEZAM, 0) <> 0") + ", " +
                 sum("DOCTYPE = " + std::to_string(kReceipt)) + " FROM (");
  sql.Append(HeaderQuery(amounts, table, false, maxRows, likeOperator));
  return sql.Sql(") counted");
}

int ReadHeaderSums(const FetchedColumns& row, OverviewSums& sums) {
  // Checked before the reset, so on -1 the caller's sums are unchanged.
  if (row.size() < 4 || row[0].size() != 1) return -1;
  sums = OverviewSums();
  sums.invoiceTotal = LeadingDecimal(row[1][0]);
  sums.paidTotal = LeadingDecimal(row[2][0]);
  sums.receiptTotal = LeadingDecimal(row[3][0]);
  return static_cast<int>(LeadingInteger(row[0][0]));
}

std::string HeaderQueryText(const HeaderQueryInputs& inputs, const std::string& table, bool topForm,
                            int maxRows) {
  return HeaderQuery(inputs, table, topForm, maxRows, "LIKE").Logged();
}

std::string LineQueryText(const DocumentStore& store, const LineQueryInputs& in,
                          const std::string& headerTable) {
  const bool productReport = in.joinHeaders;
  std::string sql = "SELECT  " + ColumnText(in.lineSelect) + " FROM " + store.m_lineTable;
  // The tables are joined by a comma, so lineWhere must carry the join condition; without it every
  // line would pair with every header.
  if (productReport) sql += ", " + headerTable;
  if (!in.lineWhere.empty()) sql += " WHERE " + in.lineWhere;
  if (!productReport) sql += " ORDER BY " + store.m_lineKey;
  return sql;
}

QueriedRows DocumentStore::QueryHeaders(const HeaderQueryInputs& inputs, int maxRows) {
  QueriedRows out;
  if (m_headerColumns.empty() && m_dbHeader.IsOpen()) out.notices = UpgradeHeaderTable();
  // The arrays follow the learned columns, also when the open could not learn them.
  if (m_headerDataReady && m_apHeaderData.size() < m_headerColumns.size())
    m_apHeaderData.resize(m_headerColumns.size());
  SqlCommand sql = HeaderQuery(inputs, m_headerTable, m_dbHeader.UsesTopForm(), maxRows,
                               m_dbHeader.IsOpen() ? m_dbHeader.LikeOperator() : "LIKE");
  auto stmt = m_dbHeader.Query(sql);
  if (!stmt) {
    out.failure = HeaderQueryFailure(m_dbHeader.LastError(), sql.Logged());
    return out;
  }
  const RowsFetched fetched =
      FetchRows(*stmt, m_apHeaderData, maxRows, ProgressWatch(), &m_firstValue);
  g_stopped = fetched.stopped;
  out.rows = fetched.rows;
  // Set before the failure check, so the count matches the rows that arrived before a read broke
  // off.
  m_headerRows = out.rows;
  if (stmt->Failed()) {
    out.failure = HeaderQueryFailure(stmt->LastError(), sql.Logged());
    return out;
  }
  stmt.reset();
  out.incomplete = fetched.incomplete;
  return out;
}

QueriedRows DocumentStore::QueryLines(const LineQueryInputs& inputs) {
  QueriedRows out;
  if (m_lineColumns.empty() && m_dbLines.IsOpen()) out.notices = UpgradeLineTable();
  if (m_lineDataReady && m_apLineData.size() < m_lineColumns.size())
    m_apLineData.resize(m_lineColumns.size());
  // The product report joins the header table over the line connection, under its configured
  // name (the header connection need not have been opened).
  const std::string& headerTable = Config().ODBCPROTADRTABLE;
  LineQueryInputs in = inputs;
  if (in.joinHeaders && !in.lineWhere.empty()) {
    // The filter names the tables by placeholders: "protadr.ID = protpr.ADRID" becomes the same
    // condition on the configured header table and the store's line table.
    in.lineWhere = ReplaceAll(in.lineWhere, "protadr", headerTable);
    in.lineWhere = ReplaceAll(in.lineWhere, "protpr", m_lineTable);
  }
  SqlCommand sql(LineQueryText(*this, in, headerTable));
  auto failed = [](const std::string& error) {
    LogToEventLog(0, error);
    return Outcome::Failed(FailureKind::Statement, error);
  };
  auto stmt = m_dbLines.Query(sql);
  if (!stmt) {
    out.failure = failed(m_dbLines.LastError());
    return out;
  }
  // No cap: a reprint or a change-save needs every line of the document.
  const RowsFetched fetched = FetchRows(*stmt, m_apLineData, -1, ProgressWatch());
  // A stopped read sets no failure: the result holds the rows so far, and LastQueryStopped() tells
  // it from a finished one.
  g_stopped = fetched.stopped;
  out.rows = fetched.rows;
  m_lineRows = out.rows;
  if (stmt->Failed()) out.failure = failed(stmt->LastError());
  return out;
}

}  // namespace kalvo
