#include "data/DataConnection.h"

#include <algorithm>
#include <filesystem>

#include "core/LogSink.h"
#include "core/MessageBox.h"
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

bool DataConnection::IsOpen() const { return kept_ && kept_->connection.IsConnected(); }

odbc::Connection* DataConnection::Raw() { return kept_ ? &kept_->connection : nullptr; }

long long& DataConnection::BusyTimeoutMs() {
  static long long none = -1;
  return kept_ ? kept_->busyTimeoutMs : none;
}

bool DataConnection::Open(DataArea area, bool report) { return Open(area, {}, {}, {}, report); }

bool DataConnection::Open(DataArea area, const std::optional<std::string>& dataSource,
                          const std::string& user, const std::string& password, bool report) {
  return OpenConnectString(AreaConnectString(area, dataSource, user, password),
                           kalvo::UsesTopForm(AreaDataSource(area, dataSource), AreaTopSwitch(area)),
                           report);
}

bool DataConnection::OpenConnectString(const std::string& connectString, bool topForm,
                                       bool report) {
  Close();
  topForm_ = topForm;
  connectString_ = connectString;
  const std::string full = WithUnicodeLike(connectString);
  kept_ = TakeKeptConnection(full);
  if (!kept_) kept_ = OpenKeptConnection(full, error_);
  if (!kept_) {
    if (report) ReportDatabaseError(error_);
    return false;
  }
  dbmsName_ = kept_->dbmsName;
  error_.clear();
  return true;
}

void DataConnection::Close() {
  if (kept_ && kept_->connection.IsConnected() && !kept_->connection.AutoCommit()) {
    // Whatever a writer left open ends here, not in the next operation's transaction.
    kept_->connection.Rollback();
    kept_->connection.SetAutoCommit(true);
  }
  KeepConnection(std::move(kept_));
  kept_.reset();
  inTransaction_ = false;
  dbmsName_.clear();
}

bool DataConnection::ReopenAfterLostLink() {
  if (!kept_ || inTransaction_ || !LostLink(state_, kept_->connection)) return false;
  const std::string connectString = kept_->connectString;
  kept_.reset();
  dbmsName_.clear();
  std::string error;
  kept_ = OpenKeptConnection(connectString, error);
  if (!kept_) return false;
  dbmsName_ = kept_->dbmsName;
  return true;
}

bool DataConnection::IsUpdatable() { return IsOpen() && !kept_->connection.IsReadOnly(); }

std::string DataConnection::ColumnName(std::string_view name) const {
  return topForm_ ? "[" + std::string(name) + "]" : std::string(name);
}

std::string DataConnection::FirstRowsPrefix(int n) const {
  return topForm_ ? "TOP " + std::to_string(n) + " " : std::string();
}

std::string DataConnection::FirstRowsSuffix(int n) const {
  return topForm_ ? std::string() : " LIMIT " + std::to_string(n);
}

std::string DataConnection::DbmsName() {
  if (dbmsName_.empty() && IsOpen()) dbmsName_ = kept_->connection.InfoText(SQL_DBMS_NAME);
  return dbmsName_;
}

bool DataConnection::IsPostgres() { return DbmsName().find("PostgreSQL") != std::string::npos; }

bool DataConnection::IsSqlite() { return DbmsName().find("SQLite") != std::string::npos; }

std::string DataConnection::LikeOperator() { return IsPostgres() ? "ILIKE" : "LIKE"; }

bool DataConnection::ExecuteQuietly(const SqlCommand& command) {
  LogSqlStatement(command.Logged());
  rowCount_ = -1;
  for (bool again = true;; again = false) {
    if (!IsOpen()) {
      error_ = "Keine Verbindung zur Datenbank";
      state_.clear();
      return false;
    }
    // The statement stays prepared on its connection for the next run of the same text.
    std::unique_ptr<odbc::Statement>& stmt = kept_->prepared[command.Prepared()];
    if (!stmt || !stmt->Ok()) stmt = std::make_unique<odbc::Statement>(kept_->connection);
    if (stmt->Execute(command.Prepared(), command.Params())) {
      rowCount_ = stmt->RowCount();
      // Nothing stays open on a kept statement: a stepped result would hold the file's lock.
      stmt->CloseCursor();
      error_.clear();
      state_.clear();
      return true;
    }
    error_ = stmt->LastError();
    state_ = stmt->LastState();
    kept_->prepared.erase(command.Prepared());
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
    std::unique_ptr<odbc::Statement>& stmt = keep ? kept_->prepared[rowsText] : once;
    if (!stmt || !stmt->Ok()) stmt = std::make_unique<odbc::Statement>(kept_->connection);
    if (!stmt->Execute(rowsText, values)) {
      if (server) {
        // Sent together: the log shows every one of them, as each was sent.
        for (size_t i = first; i < first + rows; ++i) LogSqlStatement(commands[i].Logged());
        error_ = stmt->LastError();
        state_ = stmt->LastState();
        failedRows = rows;
      }
      if (keep) kept_->prepared.erase(rowsText);
      return done;
    }
    stmt->CloseCursor();
    for (size_t i = first; i < first + rows; ++i) LogSqlStatement(commands[i].Logged());
    done += rows;
  }
  error_.clear();
  state_.clear();
  return done;
}

DataConnection::Batch DataConnection::RunBatch(const std::vector<SqlCommand>& commands,
                                               size_t start, size_t end) {
  const std::string& text = commands[start].Prepared();
  std::vector<const std::vector<odbc::Param>*> sets;
  for (size_t i = start; i < end; ++i) sets.push_back(&commands[i].Params());
  std::unique_ptr<odbc::Statement>& stmt = kept_->prepared[text];
  if (!stmt || !stmt->Ok()) stmt = std::make_unique<odbc::Statement>(kept_->connection);
  size_t done = 0;
  const bool ok = stmt->ExecuteArray(text, sets, done);
  if (!ok && done == 0) {
    kept_->prepared.erase(text);
    return Batch::NotTaken;
  }
  // Sent together: the log shows every one of them, as each was sent.
  for (size_t i = start; i < end; ++i) LogSqlStatement(commands[i].Logged());
  if (ok) return Batch::Written;
  error_ = stmt->LastError();
  state_ = stmt->LastState();
  kept_->prepared.erase(text);
  return Batch::Failed;
}

bool DataConnection::ExecuteAllQuietly(const std::vector<SqlCommand>& commands,
                                       std::string& failedStatement) {
  failedStatement.clear();
  rowCount_ = -1;
  // Only inside a transaction: there a refused row undoes the whole save anyway.
  // (The database file's transaction is its own BEGIN, the driver left in autocommit mode.)
  const bool inTransaction = IsOpen() && (!kept_->connection.AutoCommit() || inTransaction_);
  const bool arrays = inTransaction && !kept_->connection.AutoCommit() && IsPostgres();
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
      error_.clear();
      state_.clear();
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

bool DataConnection::Execute(const SqlCommand& command) {
  if (ExecuteQuietly(command)) return true;
  ReportStatementError(error_, command.Logged());
  return false;
}

std::unique_ptr<odbc::Statement> DataConnection::Query(const SqlCommand& command) {
  LogSqlStatement(command.Logged());
  return QueryLoggedBefore(command);
}

std::unique_ptr<odbc::Statement> DataConnection::QueryLoggedBefore(const SqlCommand& command) {
  for (bool again = true;; again = false) {
    if (!IsOpen()) {
      error_ = "Keine Verbindung zur Datenbank";
      return nullptr;
    }
    auto stmt = std::make_unique<odbc::Statement>(kept_->connection);
    if (stmt->Execute(command.Prepared(), command.Params())) {
      error_.clear();
      state_.clear();
      return stmt;
    }
    error_ = stmt->LastError();
    state_ = stmt->LastState();
    stmt.reset();
    if (!again || !ReopenAfterLostLink()) return nullptr;
  }
}

std::string StatementErrorText(const std::string& error, const std::string& statement) {
  return error + "\nSQL-Anweisung:\n" + statement;
}

void ReportStatementError(const std::string& error, const std::string& statement) {
  std::string text = StatementErrorText(error, statement);
  LogToEventLog(0, text);
  ShowMessage(text);
}

void ReportDatabaseError(const std::string& error) { ShowMessage(error); }

}  // namespace kalvo
