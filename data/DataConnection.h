#pragma once
// The connection of one data operation: opened from a freshly built connection string, closed
// when the operation ends. The driver's connection behind it is kept for the next operation on
// the same string (KeptConnections.h) and opened again once when its link broke. Every statement
// goes to the SQL log before it runs; a failure is handed to the caller (LastError), which shows
// it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Outcome.h"
#include "data/ConnectionStrings.h"
#include "data/SqlCommand.h"
#include "data/odbc/Odbc.h"

namespace kalvo {

struct KeptConnection;

class DataConnection {
 public:
  DataConnection();
  ~DataConnection();
  DataConnection(const DataConnection&) = delete;
  DataConnection& operator=(const DataConnection&) = delete;

  // The area's configured data source, or the overrides for this one call. When the connection
  // cannot be opened, LastError holds the database's text; nothing is shown.
  [[nodiscard]] bool Open(DataArea area);
  [[nodiscard]] bool Open(DataArea area, const std::optional<std::string>& dataSource,
                          const std::string& user, const std::string& password);
  [[nodiscard]] bool OpenConnectString(const std::string& connectString, bool topForm);
  void Close();
  bool IsOpen() const;

  bool IsUpdatable();
  bool UsesTopForm() const { return m_topForm; }
  // A column name as INSERT and UPDATE write it: in brackets in the TOP dialect, else bare.
  std::string ColumnName(std::string_view name) const;
  // "TOP n " after SELECT, or " LIMIT n" at the end, by the dialect.
  std::string FirstRowsPrefix(int n) const;
  std::string FirstRowsSuffix(int n) const;
  bool IsPostgres();
  bool IsSqlite();
  // Case-insensitive LIKE on every engine.
  std::string LikeOperator();

  // A statement that changes data, without any report: the caller reports (LastError holds the
  // text).
  [[nodiscard]] bool ExecuteQuietly(const SqlCommand& command);
  // Statements that change data, in order; those of one text in a row go to the driver in one
  // call where that saves a round trip each (PostgreSQL inside a transaction), or as INSERTs of
  // many rows each where the driver would parse the text again for every row (the database file
  // inside a transaction), else each runs alone. The SQL log shows each as it was sent. On a
  // failure, failedStatement holds the statement that failed, or those sent together with it,
  // one a line. Nothing is reported.
  [[nodiscard]] bool ExecuteAllQuietly(const std::vector<SqlCommand>& commands,
                                       std::string& failedStatement);
  // A query; nullptr on failure with LastError set and nothing shown.
  std::unique_ptr<odbc::Statement> Query(const SqlCommand& command);
  // The same for a statement its caller has written to the SQL log already, on the thread that
  // owns the log, before handing it to this connection's thread.
  std::unique_ptr<odbc::Statement> QueryLoggedBefore(const SqlCommand& command);
  // The connection string it was opened with, as OpenConnectString takes it.
  const std::string& ConnectString() const { return m_connectString; }

  const std::string& LastError() const { return m_error; }
  // SQLSTATE of the last failed statement; empty after success.
  const std::string& LastState() const { return m_state; }
  // Rows the last statement that changed data touched (-1 when the driver does not know).
  long long LastRowCount() const { return m_rowCount; }
  odbc::Connection* Raw();
  // The link to the server broke and no transaction was open: connected again, true when that
  // worked. The statement that failed may then run once more.
  bool ReopenAfterLostLink();
  // A writer's transaction is open on the connection: a lost link then fails the statement.
  void MarkTransaction(bool open) { m_inTransaction = open; }
  // The busy timeout the connection was last given, to set it only when it changes.
  long long& BusyTimeoutMs();

 private:
  std::string DbmsName();
  // Commands [start, end) of one text as one call of the driver.
  enum class Batch { Written, Failed, NotTaken };
  Batch RunBatch(const std::vector<SqlCommand>& commands, size_t start, size_t end);
  // Commands [start, end) of one INSERT text as statements of many rows; how many of them were
  // written (a failed statement of many rows leaves none of its rows). The database file then
  // runs those after alone; on a server the failure ends the transaction, and failedRows counts
  // the rows of the refused statement (else 0).
  size_t RunRowInserts(const std::vector<SqlCommand>& commands, size_t start, size_t end,
                       size_t& failedRows);

  std::unique_ptr<KeptConnection> m_kept;
  bool m_topForm = false;
  bool m_inTransaction = false;
  std::string m_error;
  std::string m_state;
  std::string m_dbmsName;
  std::string m_connectString;
  long long m_rowCount = -1;
};

// error + "SQL-Anweisung:" + statement, the text of a failed statement that changes data.
std::string StatementErrorText(const std::string& error, const std::string& statement);
// That text as a failure of kind Statement, written to the event log (document number 0) for the
// caller to show.
Outcome LoggedStatementFailure(const std::string& error, const std::string& statement);

}  // namespace kalvo
