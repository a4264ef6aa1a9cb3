#pragma once
// A thin owner of the raw ODBC handles: environment, connection, statement. Every handle is freed
// by its owner; failures come back as values with the drivers' own diagnostic text. Nothing here
// logs or shows anything: that is the caller's business.
#include <sql.h>
#include <sqlext.h>

#include <optional>
#include <string>
#include <vector>

namespace kalvo::odbc {

struct Diagnostic {
  std::string state;
  long nativeError = 0;
  std::string message;
};

// All diagnostic records of a handle, in order.
std::vector<Diagnostic> ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle);
// The messages of all records, one per line: the text the drivers give the user.
std::string DiagnosticText(SQLSMALLINT handleType, SQLHANDLE handle);

// The "Database=" value of a database-file connection string, unquoted; empty for others.
std::string DatabaseFileOf(const std::string& connectString);

class Environment {
 public:
  Environment();  // allocates and declares ODBC 3
  ~Environment();
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  bool Ok() const { return m_handle != SQL_NULL_HENV && m_status >= 0; }
  SQLRETURN Status() const { return m_status; }
  // Which step failed: "SQLAllocHandle failed" or "SQLSetEnvAttr failed to set ODBC version".
  const std::string& Error() const { return m_error; }
  SQLHENV Handle() const { return m_handle; }

  // The environment every connection of the program shares.
  static Environment& Shared();

 private:
  SQLHENV m_handle = SQL_NULL_HENV;
  SQLRETURN m_status = SQL_SUCCESS;
  std::string m_error;
};

class Connection {
 public:
  explicit Connection(Environment& env = Environment::Shared());
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Connects with exactly what the string says; the driver manager never prompts.
  [[nodiscard]] bool Connect(const std::string& connectString);
  void Disconnect();
  bool IsConnected() const { return m_connected; }
  // The driver found the link to its server broken (a failed call tells it).
  bool IsDead() const;
  bool AutoCommit() const { return m_autoCommit; }

  std::string InfoText(SQLUSMALLINT infoType);
  // The data source says it only reads (SQL_DATA_SOURCE_READ_ONLY or a read-only access mode).
  bool IsReadOnly();
  bool SetAutoCommit(bool on);
  [[nodiscard]] bool Commit();
  bool Rollback();

  const std::string& LastError() const { return m_error; }
  SQLHDBC Handle() const { return m_handle; }
  // The database file of the string it connected with last, as a whole path; empty for a data
  // source.
  const std::string& DatabaseFile() const { return m_databaseFile; }

 private:
  SQLHDBC m_handle = SQL_NULL_HDBC;
  bool m_connected = false;
  bool m_autoCommit = true;
  std::string m_error;
  std::string m_databaseFile;
};

struct ColumnInfo {
  std::string name;
  int sqlType = 0;        // as the driver reports it (ODBC 3 codes for dates and times)
  long long size = 0;     // precision / column size
  int decimals = 0;
  bool nullable = true;
};

// One bound input value, sent as text; the SQL type tells the driver how to take it.
struct Param {
  std::string text;
  SQLSMALLINT sqlType = SQL_VARCHAR;
  bool isNull = false;
};

class Statement {
 public:
  explicit Statement(Connection& connection);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return m_handle != SQL_NULL_HSTMT; }
  bool ExecDirect(const std::string& sql);
  // Prepares the text with its "?" markers, binds the values in order and executes. The same
  // text again on this statement runs the prepared one with the new values.
  [[nodiscard]] bool Execute(const std::string& sql, const std::vector<Param>& params);
  // The same text run once for each set of values, all sets handed to the driver in one call
  // (a driver that sends them to its server together saves a round trip per set). Each set has
  // as many values as the text has markers. rowsDone: the sets the driver got to. False when a
  // set failed (a driver need not say which), the text did not prepare or the driver refused the
  // arrays (then rowsDone is 0 and nothing ran).
  [[nodiscard]] bool ExecuteArray(const std::string& sql,
                                  const std::vector<const std::vector<Param>*>& rows,
                                  size_t& rowsDone);
  // The table catalog; empty texts mean no restriction.
  bool Tables(const std::string& catalog, const std::string& schema, const std::string& table,
              const std::string& type);

  int ColumnCount();
  ColumnInfo Describe(int column);  // 0-based
  std::vector<ColumnInfo> Columns();
  // Next row; false at the end or on an error (Failed() tells which).
  [[nodiscard]] bool Fetch();
  bool Failed() const { return m_failed; }
  // The value of a column of the current row as text; nullopt for NULL and on an error.
  std::optional<std::string> GetText(int column);
  // The same into a given string (its room reused); NULL reads as empty. False on an error.
  [[nodiscard]] bool ReadText(int column, std::string& value);
  // Rows changed by the last statement, -1 when the driver does not know.
  long long RowCount();
  void CloseCursor();

  const std::string& LastError() const { return m_error; }
  // The SQLSTATE of the last failure's first diagnostic record ("23505", "HY000", ...).
  const std::string& LastState() const { return m_state; }
  SQLHSTMT Handle() const { return m_handle; }
  SQLHDBC ConnectionHandle() const { return m_connection; }

 private:
  friend class TextRowReader;
  bool Check(SQLRETURN rc);
  bool PrepareOnce(const std::string& sql);
  [[nodiscard]] bool ReadInto(int column, std::string& value, bool& isNull);

  SQLHSTMT m_handle = SQL_NULL_HSTMT;
  SQLHDBC m_connection = SQL_NULL_HDBC;
  std::string m_databaseFile;  // named in a failure that says the file is damaged
  bool m_failed = false;
  std::string m_error;
  std::string m_state;
  std::vector<SQLLEN> m_boundLengths;
  std::string m_preparedSql;
};

}  // namespace kalvo::odbc
