#include "data/DataConnection.h"

#include <filesystem>

#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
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

std::string WithUnicodeLike(const std::string& connectString) {
  const std::string fileDriver = std::string("DRIVER=") + kDatabaseFileDriver + ";";
  if (!StartsWith(connectString, fileDriver) || UnicodeLikeExtension().empty())
    return connectString;
  return connectString + ";LoadExt=" + QuoteConnectValue(UnicodeLikeExtension());
}

}  // namespace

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
  connection_ = std::make_unique<odbc::Connection>();
  if (!connection_->Connect(WithUnicodeLike(connectString))) {
    error_ = connection_->LastError();
    connection_.reset();
    if (report) ReportDatabaseError(error_);
    return false;
  }
  error_.clear();
  return true;
}

void DataConnection::Close() {
  connection_.reset();
  dbmsName_.clear();
}

bool DataConnection::IsUpdatable() { return IsOpen() && !connection_->IsReadOnly(); }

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
  if (dbmsName_.empty() && IsOpen()) dbmsName_ = connection_->InfoText(SQL_DBMS_NAME);
  return dbmsName_;
}

bool DataConnection::IsPostgres() { return DbmsName().find("PostgreSQL") != std::string::npos; }

bool DataConnection::IsSqlite() { return DbmsName().find("SQLite") != std::string::npos; }

std::string DataConnection::LikeOperator() { return IsPostgres() ? "ILIKE" : "LIKE"; }

bool DataConnection::ExecuteQuietly(const SqlCommand& command) {
  LogSqlStatement(command.Logged());
  rowCount_ = -1;
  if (!IsOpen()) {
    error_ = "Keine Verbindung zur Datenbank";
    state_.clear();
    return false;
  }
  odbc::Statement stmt(*connection_);
  if (!stmt.Execute(command.Prepared(), command.Params())) {
    error_ = stmt.LastError();
    state_ = stmt.LastState();
    return false;
  }
  rowCount_ = stmt.RowCount();
  error_.clear();
  state_.clear();
  return true;
}

bool DataConnection::Execute(const SqlCommand& command) {
  if (ExecuteQuietly(command)) return true;
  ReportStatementError(error_, command.Logged());
  return false;
}

std::unique_ptr<odbc::Statement> DataConnection::Query(const SqlCommand& command) {
  LogSqlStatement(command.Logged());
  if (!IsOpen()) {
    error_ = "Keine Verbindung zur Datenbank";
    return nullptr;
  }
  auto stmt = std::make_unique<odbc::Statement>(*connection_);
  if (!stmt->Execute(command.Prepared(), command.Params())) {
    error_ = stmt->LastError();
    state_ = stmt->LastState();
    return nullptr;
  }
  error_.clear();
  state_.clear();
  return stmt;
}

std::string StatementErrorText(const std::string& error, const std::string& statement) {
  return error + "\nSQL-Anweisung:\n" + statement;
}

void ReportStatementError(const std::string& error, const std::string& statement) {
  std::string text = StatementErrorText(error, statement);
  LogToEventLog(0, text);
  ShowMessage(text, 0);
}

void ReportDatabaseError(const std::string& error) { ShowMessage(error, 0); }

}  // namespace kalvo
