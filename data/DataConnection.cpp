#include "data/DataConnection.h"

#include <algorithm>
#include <filesystem>

#include "core/LogSink.h"
#include "core/TextHelpers.h"
#include "data/KeptConnections.h"
#include "data/RowInserts.h"
#include "data/SqlStatementLog.h"

namespace kalvo {
namespace {

// The database-file driver's LIKE ignores letter case only from A to Z; the extension built
// beside the program folds every letter. Without it LIKE keeps the driver's own rule.
const std::string& UnicodeLikeExtension() {
  static const std::string path = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::string();
    const fs::path extension = program.parent_path() / "kalvolike.so";
    // The driver takes a comma-separated list of extensions.
    const std::string text = extension.string();
    return fs::exists(extension, ec) && text.find(',') == std::string::npos ? text
                                                                            : std::string();
  }();
  return path;
}

// The database-file driver reads rows one step at a time (StepAPI) rather than the whole result
// into a table of its own first, which doubles the cost of a long list.
std::string WithUnicodeLike(const std::string& connectString) {
  const std::string fileDriver = std::string("DRIVER=") + kDatabaseFileDriver + ";";
  if (!StartsWith(connectString, fileDriver)) return connectString;
  const std::string stepped = connectString + ";StepAPI=1";
  if (UnicodeLikeExtension().empty()) return stepped;
  return stepped + ";LoadExt=" + QuoteConnectValue(UnicodeLikeExtension());
}

// The link itself failed (SQLSTATE class 08), or the driver says the connection is dead.
bool LostLink(const std::string& state, odbc::Connection& connection) {
  return state.rfind("08", 0) == 0 || connection.IsDead();
}

}  // namespace

DataConnection::DataConnection() = default;
DataConnection::~DataConnection() { Close(); }

bool DataConnection::IsOpen() const { return m_kept && m_kept->connection.IsConnected(); }

odbc::Connection* DataConnection::Raw() { return m_kept ? &m_kept->connection : nullptr; }

long long& DataConnection::BusyTimeoutMs() {
  static long long none = -1;
  return m_kept ? m_kept->busyTimeoutMs : none;
}

bool DataConnection::Open(DataArea area) { return Open(area, {}, {}, {}); }

bool DataConnection::Open(DataArea area, const std::optional<std::string>& dataSource,
                          const std::string& user, const std::string& password) {
  return OpenConnectString(
      AreaConnectString(area, dataSource, user, password),
      kalvo::UsesTopForm(AreaDataSource(area, dataSource), AreaTopSwitch(area)));
}

bool DataConnection::OpenConnectString(const std::string& connectString, bool topForm) {
  Close();
  m_topForm = topForm;
  m_connectString = connectString;
  const std::string full = WithUnicodeLike(connectString);
  m_kept = TakeKeptConnection(full);
  if (!m_kept) m_kept = OpenKeptConnection(full, m_error);
  if (!m_kept) return false;
  m_dbmsName = m_kept->dbmsName;
  m_error.clear();
  return true;
}

void DataConnection::Close() {
  if (m_kept && m_kept->connection.IsConnected() && !m_kept->connection.AutoCommit()) {
    // Whatever a writer left open ends here, not in the next operation's transaction.
    m_kept->connection.Rollback();
    m_kept->connection.SetAutoCommit(true);
  }
  KeepConnection(std::move(m_kept));
  m_kept.reset();
  m_inTransaction = false;
  m_dbmsName.clear();
}

bool DataConnection::ReopenAfterLostLink() {
  if (!m_kept || m_inTransaction || !LostLink(m_state, m_kept->connection)) return false;
  const std::string connectString = m_kept->connectString;
  m_kept.reset();
  m_dbmsName.clear();
  std::string error;
  m_kept = OpenKeptConnection(connectString, error);
  if (!m_kept) return false;
  m_dbmsName = m_kept->dbmsName;
  return true;
}

bool DataConnection::IsUpdatable() { return IsOpen() && !m_kept->connection.IsReadOnly(); }

std::string DataConnection::ColumnName(std::string_view name) const {
  return m_topForm ? "[" + std::string(name) + "]" : std::string(name);
}

std::string DataConnection::FirstRowsPrefix(int n) const {
  return m_topForm ? "TOP " + std::to_string(n) + " " : std::string();
}

std::string DataConnection::FirstRowsSuffix(int n) const {
  return m_topForm ? std::string() : " LIMIT " + std::to_string(n);
}

std::string DataConnection::DbmsName() {
  if (m_dbmsName.empty() && IsOpen()) m_dbmsName = m_kept->connection.InfoText(SQL_DBMS_NAME);
  return m_dbmsName;
}

bool DataConnection::IsPostgres() { return DbmsName().find("PostgreSQL") != std::string::npos; }

bool DataConnection::IsSqlite() { return DbmsName().find("SQLite") != std::string::npos; }

std::string DataConnection::LikeOperator() { return IsPostgres() ? "ILIKE" : "LIKE"; }

bool DataConnection::ExecuteQuietly(const SqlCommand& command) {
  LogSqlStatement(command.Logged());
  m_rowCount = -1;
  for (bool again = true;; again = false) {
    if (!IsOpen()) {
      m_error = "Keine Verbindung zur Datenbank";
      m_state.clear();
      return false;
    }
    // The statement stays prepared on its connection for the next run of the same text.
    std::unique_ptr<odbc::Statement>& stmt = m_kept->prepared[command.Prepared()];
    if (!stmt || !stmt->Ok()) stmt = std::make_unique<odbc::Statement>(m_kept->connection);
    if (stmt->Execute(command.Prepared(), command.Params())) {
      m_rowCount = stmt->RowCount();
      // Nothing stays open on a kept statement: a stepped result would hold the file's lock.
      stmt->CloseCursor();
      m_error.clear();
      m_state.clear();
      return true;
    }
    m_error = stmt->LastError();
    m_state = stmt->LastState();
    m_kept->prepared.erase(command.Prepared());
    if (!again || !ReopenAfterLostLink()) return false;
  }
}

size_t DataConnection::RunRowInserts(const std::vector<SqlCommand>& commands, size_t start,
                                     size_t end, size_t& failedRows) {
  failedRows = 0;
  const std::string& text = commands[start].Prepared();
  const RowInsertShape shape = FindRowInsert(text);
  if (shape.markers == 0) return 0;
  const bool server = IsPostgres();
  const size_t most = (server ? kMostServerBoundValues : kMostBoundValues) / shape.markers;
  std::vector<odbc::Param> values;
  size_t done = 0;
  while (end - start - done >= 2 && most >= 2) {
    // The server's rows after the full statements go in one more, a round trip each counting;
    // the file's in a few of falling sizes, all kept.
    const size_t first = start + done, left = end - first;
    const size_t rows = server ? std::min(left, most) : RowsOfNextInsert(left, most);
    const bool keep = !server || rows == most;
    if (rows < 2) break;
    values.clear();
    values.reserve(rows * shape.markers);
    for (size_t i = first; i < first + rows; ++i) {
      const std::vector<odbc::Param>& own = commands[i].Params();
      if (own.size() != shape.markers) return done;
      values.insert(values.end(), own.begin(), own.end());
    }
    // Kept on its connection as a statement of one row is: the drivers bind the values of a
    // kept one at a fraction of the cost of a new one (the file's driver parses it again at each
    // run anyway).
    const std::string rowsText = RowsInsertText(text, shape, rows);
    std::unique_ptr<odbc::Statement> once;
    std::unique_ptr<odbc::Statement>& stmt = keep ? m_kept->prepared[rowsText] : once;
    if (!stmt || !stmt->Ok()) stmt = std::make_unique<odbc::Statement>(m_kept->connection);
    if (!stmt->Execute(rowsText, values)) {
      if (server) {
        // Sent together: the log shows every one of them, as each was sent.
        for (size_t i = first; i < first + rows; ++i) LogSqlStatement(commands[i].Logged());
        m_error = stmt->LastError();
        m_state = stmt->LastState();
        failedRows = rows;
      }
      if (keep) m_kept->prepared.erase(rowsText);
      return done;
    }
    stmt->CloseCursor();
    for (size_t i = first; i < first + rows; ++i) LogSqlStatement(commands[i].Logged());
    done += rows;
  }
  m_error.clear();
  m_state.clear();
  return done;
}

DataConnection::Batch DataConnection::RunBatch(const std::vector<SqlCommand>& commands,
                                               size_t start, size_t end) {
  const std::string& text = commands[start].Prepared();
  std::vector<const std::vector<odbc::Param>*> sets;
  for (size_t i = start; i < end; ++i) sets.push_back(&commands[i].Params());
  std::unique_ptr<odbc::Statement>& stmt = m_kept->prepared[text];
  if (!stmt || !stmt->Ok()) stmt = std::make_unique<odbc::Statement>(m_kept->connection);
  size_t done = 0;
  const bool ok = stmt->ExecuteArray(text, sets, done);
  if (!ok && done == 0) {
    m_kept->prepared.erase(text);
    return Batch::NotTaken;
  }
  // Sent together: the log shows every one of them, as each was sent.
  for (size_t i = start; i < end; ++i) LogSqlStatement(commands[i].Logged());
  if (ok) return Batch::Written;
  m_error = stmt->LastError();
  m_state = stmt->LastState();
  m_kept->prepared.erase(text);
  return Batch::Failed;
}

bool DataConnection::ExecuteAllQuietly(const std::vector<SqlCommand>& commands,
                                       std::string& failedStatement) {
  failedStatement.clear();
  m_rowCount = -1;
  // Only inside a transaction: there a refused row undoes the whole save anyway.
  // (The database file's transaction is its own BEGIN, the driver left in autocommit mode.)
  const bool inTransaction = IsOpen() && (!m_kept->connection.AutoCommit() || m_inTransaction);
  const bool arrays = inTransaction && !m_kept->connection.AutoCommit() && IsPostgres();
  const bool rowInserts = inTransaction && (arrays || IsSqlite());
  for (size_t start = 0; start < commands.size();) {
    size_t end = start + 1;
    while ((arrays || rowInserts) && end < commands.size() && !commands[start].Params().empty() &&
           commands[end].Prepared() == commands[start].Prepared())
      ++end;
    if (rowInserts && end - start > 1) {
      size_t failedRows = 0;
      start += RunRowInserts(commands, start, end, failedRows);
      if (failedRows > 0) {
        // The driver does not tell which of them the server refused.
        for (size_t i = start; i < start + failedRows; ++i)
          failedStatement += (i > start ? "\n" : "") + commands[i].Logged();
        return false;
      }
    }
    const Batch batch = arrays && end - start > 1 ? RunBatch(commands, start, end) : Batch::NotTaken;
    if (batch == Batch::Failed) {
      // The driver does not tell which of them the server refused.
      for (size_t i = start; i < end; ++i)
        failedStatement += (i > start ? "\n" : "") + commands[i].Logged();
      return false;
    }
    if (batch == Batch::Written) {
      m_error.clear();
      m_state.clear();
      start = end;
      continue;
    }
    for (; start < end; ++start)
      if (!ExecuteQuietly(commands[start])) {
        failedStatement = commands[start].Logged();
        return false;
      }
  }
  return true;
}

std::unique_ptr<odbc::Statement> DataConnection::Query(const SqlCommand& command) {
  LogSqlStatement(command.Logged());
  return QueryLoggedBefore(command);
}

std::unique_ptr<odbc::Statement> DataConnection::QueryLoggedBefore(const SqlCommand& command) {
  for (bool again = true;; again = false) {
    if (!IsOpen()) {
      m_error = "Keine Verbindung zur Datenbank";
      return nullptr;
    }
    auto stmt = std::make_unique<odbc::Statement>(m_kept->connection);
    if (stmt->Execute(command.Prepared(), command.Params())) {
      m_error.clear();
      m_state.clear();
      return stmt;
    }
    m_error = stmt->LastError();
    m_state = stmt->LastState();
    stmt.reset();
    if (!again || !ReopenAfterLostLink()) return nullptr;
  }
}

std::string StatementErrorText(const std::string& error, const std::string& statement) {
  return error + "\nSQL-Anweisung:\n" + statement;
}

Outcome LoggedStatementFailure(const std::string& error, const std::string& statement) {
  std::string text = StatementErrorText(error, statement);
  LogToEventLog(0, text);
  return Outcome::Failed(FailureKind::Statement, std::move(text));
}

}  // namespace kalvo
