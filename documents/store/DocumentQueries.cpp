#include "documents/store/DocumentQueries.h"

#include <iterator>
#include <new>

#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/ProgramServices.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/odbc/TextRowReader.h"
#include "documents/DocumentTable.h"
#include "documents/OverviewRowPositions.h"
#include "documents/store/ReportAggregation.h"

namespace kalvo {
namespace {

bool g_stopped = false;
const bool g_registered = RegisterGlobalReset([] { g_stopped = false; });

std::string ColumnText(const std::vector<std::string>& select) {
  if (select.empty()) return "*";
  std::string out;
  for (size_t i = 0; i < select.size(); ++i) out += (i ? ", " : "") + select[i];
  return out;
}

void ReportQueryFailure(const std::string& error, const std::string& statement) {
  LogToEventLog(0, error);
  LogToEventLog(0, statement);
  ShowMessage(error);
}

constexpr long long kFirstReserve = 1024;

void Reserve(FetchedColumns& data, int columns, long long rows) {
  try {
    for (int c = 0; c < columns; ++c) data[static_cast<size_t>(c)].reserve(size_t(rows));
  } catch (const std::bad_alloc&) {
    // A system that will not promise that much: the arrays grow as the rows come.
    if (rows > kFirstReserve) Reserve(data, columns, kFirstReserve);
  }
}

// Appends row values to the columns, one per result column as far as there are columns.
int ReadRows(odbc::Statement& stmt, FetchedColumns& data, int maxRows, bool& incomplete,
             std::string* firstValue) {
  int n = stmt.ColumnCount();
  int stored = std::min<int>(n, static_cast<int>(data.size()));
  // Room for the rows the driver says are coming, else for as many as the cap lets come (only
  // the part used is ever touched), else for a first screenful: growing 32 arrays row by row
  // costs more than reading the rows.
  long long expected = stmt.RowCount();
  if (expected <= 0) expected = maxRows >= 0 ? maxRows + 1LL : kFirstReserve;
  if (maxRows >= 0) expected = std::min<long long>(expected, maxRows + 1LL);
  Reserve(data, stored, expected);
  int rows = 0;
  incomplete = false;
  g_stopped = false;
  odbc::TextRowReader reader(stmt, stored);
  ProgramServices& services = Services();
  while (reader.Next()) {
    if (rows > 0 && rows % kRowProgressStep == 0 && !services.RowsRead(rows)) {
      g_stopped = true;
      break;
    }
    if (maxRows >= 0 && rows >= maxRows) {
      incomplete = true;
      break;
    }
    for (int c = 0; c < stored; ++c) {
      const std::string_view value = reader.Value(c);
      if (firstValue && rows == 0 && c == 0) *firstValue = value;
      if (reader.IsNull(c))
        data[static_cast<size_t>(c)].push_null();
      else
        data[static_cast<size_t>(c)].push_back(value);
    }
    ++rows;
  }
  return rows;
}

}  // namespace

bool LastQueryStopped() { return g_stopped; }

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
    for (const OverviewQueryColumn& column : kOverviewQueryColumns) names.emplace_back(column.name);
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

SqlCommand HeaderQuery(const DocumentStore& store, bool topForm, int maxRows,
                       const std::string& likeOperator) {
  auto sorted = [&](const std::string& text) {
    return ReplaceAll(text, "XXSORTIERUNGXX", store.m_bAscending == 0 ? "DESC" : "ASC");
  };
  const std::string date = Stored().DisplayPeriodByDocDate ? "DOCDATUM" : "BEZAM";
  std::string head = "SELECT ";
  if (topForm) head += "TOP " + std::to_string(maxRows);
  head += " " + ColumnText(store.m_astrHeaderSelect) + " FROM " + store.m_strHeaderTable;
  head += " WHERE ";
  SqlCommand sql(sorted(head));
  // In parentheses, so a filter of alternatives is limited to the period as a whole.
  if (!store.m_strHeaderWhere.empty())
    sql.Sql("(").Append(store.m_strHeaderWhere.Command(likeOperator)).Sql(") AND ");
  std::string tail = date + " >= " + std::to_string(Stored().DisplayPeriodFrom) + " AND " + date +
                     " <= " + std::to_string(Stored().DisplayPeriodTo);
  if (!store.m_strHeaderGroup.empty()) {
    tail += " " + store.m_strHeaderGroup;
    tail += " ORDER BY " + std::string(topForm ? store.m_strHeaderOrder : "SUMMEN") + " DESC";
  } else if (!store.m_strHeaderOrder.empty()) {
    tail += " ORDER BY " + store.m_strHeaderOrder;
    // The newest first, whatever the sort flag says.
    if (store.m_strHeaderOrder == "ID") tail += " DESC";
  }
  if (!topForm) tail += " LIMIT " + std::to_string(maxRows);
  sql.Sql(sorted(tail));
  return sql;
}

std::string HeaderQueryText(const DocumentStore& store, bool topForm, int maxRows) {
  return HeaderQuery(store, topForm, maxRows, "LIKE").Logged();
}

std::string LineQueryText(const DocumentStore& store, const std::string& headerTable) {
  bool productReport = store.m_nReportKind == kReportTopProducts;
  std::string sql = "SELECT  " + ColumnText(store.m_astrLineSelect) + " FROM " + store.m_strLineTable;
  if (productReport) sql += ", " + headerTable;
  if (!store.m_strLineWhere.empty()) sql += " WHERE " + store.m_strLineWhere;
  if (!productReport) sql += " ORDER BY " + store.m_strLineKey;
  return sql;
}

int DocumentStore::QueryHeaders(int maxRows) {
  if (m_astrHeaderColumns.empty() && m_dbHeader.IsOpen()) UpgradeHeaderTable();
  // The arrays follow the learned columns, also when the open could not learn them.
  if (headerDataReady_ && m_apHeaderData.size() < m_astrHeaderColumns.size())
    m_apHeaderData.resize(m_astrHeaderColumns.size());
  SqlCommand sql = HeaderQuery(*this, m_dbHeader.UsesTopForm(), maxRows,
                               m_dbHeader.IsOpen() ? m_dbHeader.LikeOperator() : "LIKE");
  auto stmt = m_dbHeader.Query(sql);
  if (!stmt) {
    ReportQueryFailure(m_dbHeader.LastError(), sql.Logged());
    return 0;
  }
  bool incomplete = false;
  int rows = ReadRows(*stmt, m_apHeaderData, maxRows, incomplete, &m_strFirstValue);
  m_nHeaderRows = rows;
  if (stmt->Failed()) {
    ReportQueryFailure(stmt->LastError(), sql.Logged());
    return rows;
  }
  stmt.reset();
  if (incomplete) ShowMessage("Liste wurde nicht komplett angezeigt!");
  return rows;
}

int DocumentStore::QueryLines() {
  if (m_astrLineColumns.empty() && m_dbLines.IsOpen()) UpgradeLineTable();
  if (lineDataReady_ && m_apLineData.size() < m_astrLineColumns.size())
    m_apLineData.resize(m_astrLineColumns.size());
  // The product report joins the header table over the line connection, under its configured
  // name (the header connection need not have been opened).
  const std::string& headerTable = Config().ODBCPROTADRTABLE;
  if (m_nReportKind == kReportTopProducts && !m_strLineWhere.empty()) {
    m_strLineWhere = ReplaceAll(m_strLineWhere, "protadr", headerTable);
    m_strLineWhere = ReplaceAll(m_strLineWhere, "protpr", m_strLineTable);
  }
  SqlCommand sql(LineQueryText(*this, headerTable));
  auto stmt = m_dbLines.Query(sql);
  if (!stmt) {
    LogToEventLog(0, m_dbLines.LastError());
    ShowMessage(m_dbLines.LastError());
    return 0;
  }
  bool incomplete = false;
  // No cap: a reprint or a change-save needs every line of the document.
  int rows = ReadRows(*stmt, m_apLineData, -1, incomplete, nullptr);
  m_nLineRows = rows;
  if (stmt->Failed()) {
    LogToEventLog(0, stmt->LastError());
    ShowMessage(stmt->LastError());
  }
  return rows;
}

SavedQueryInputs::SavedQueryInputs(DocumentStore& store)
    : store_(store),
      headerSelect_(store.m_astrHeaderSelect),
      lineSelect_(store.m_astrLineSelect),
      order_(store.m_strHeaderOrder),
      where_(store.m_strHeaderWhere),
      group_(store.m_strHeaderGroup),
      lineWhere_(store.m_strLineWhere),
      ascending_(store.m_bAscending) {}

SavedQueryInputs::~SavedQueryInputs() {
  store_.m_astrHeaderSelect = headerSelect_;
  store_.m_astrLineSelect = lineSelect_;
  store_.m_strHeaderOrder = order_;
  store_.m_strHeaderWhere = where_;
  store_.m_strHeaderGroup = group_;
  store_.m_strLineWhere = lineWhere_;
  store_.m_bAscending = ascending_;
}

}  // namespace kalvo
