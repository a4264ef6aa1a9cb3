/*
 * Runs SQL through the ODBC driver manager and turns return codes and diagnostic records into
 * values. A connection is allocated from an environment and a statement from a connection, so each
 * must outlive what was made from it. Statement calls mostly pass their return code through Check,
 * which sets the failure flag, error text and SQLSTATE together. Values go in as bound texts and
 * come out as text through ReadInto, one column at a time. The text last prepared is remembered,
 * so running it again skips the prepare step.
 */
#include "data/odbc/Odbc.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace kalvo::odbc {
namespace {

// ODBC takes its input texts as non-const pointers, hence the cast. The pointer is good only while
// s lives unchanged.
SQLCHAR* Chars(const std::string& s) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(s.c_str()));
}

// SQLite says which way a file is damaged, never which file: a person must know which one to
// restore, so it is named in front.
std::string NamingDamagedFile(std::string error, const std::string& file) {
  // An empty error comes back empty, which lets Connect put its own text in place afterwards.
  if (file.empty() || (error.find("malformed") == std::string::npos &&
                       error.find("not a database") == std::string::npos))
    return error;
  return "Die Datenbankdatei '" + file + "' ist beschädigt: " + error;
}

// An empty restriction is passed as a null pointer: "no restriction", not "the empty name".
SQLCHAR* Pattern(const std::string& s) { return s.empty() ? nullptr : Chars(s); }

// The column size and decimals a value is bound with.
void ParamShape(const Param& p, SQLULEN& columnSize, SQLSMALLINT& decimals) {
  // At least 1, because a driver may refuse a column size of 0 for an empty text.
  columnSize = std::max<SQLULEN>(1, p.text.size());
  decimals = 0;
  if (p.sqlType == SQL_NUMERIC || p.sqlType == SQL_DECIMAL) {
    // "12.345" is bound with column size 6 and 6 - 2 - 1 = 3 decimals; without a point the
    // decimals stay 0.
    const size_t dot = p.text.find('.');
    if (dot != std::string::npos) decimals = static_cast<SQLSMALLINT>(p.text.size() - dot - 1);
  } else if (p.sqlType == SQL_TYPE_TIMESTAMP) {
    // The length of "yyyy-mm-dd hh:mm:ss"; with decimals 0 there are no fractions of a second.
    columnSize = 19;
  }
}

}  // namespace

// Records count from 1 and are read until the driver has no more. The next ODBC call on the same
// handle discards them, so this must come directly after the call that failed.
std::vector<Diagnostic> ReadDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle) {
  std::vector<Diagnostic> out;
  if (handle == SQL_NULL_HANDLE) return out;
  for (SQLSMALLINT i = 1;; ++i) {
    SQLCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    std::vector<SQLCHAR> msg(1024);
    SQLRETURN rc = SQLGetDiagRec(handleType, handle, i, state, &native, msg.data(),
                                 static_cast<SQLSMALLINT>(msg.size()), &len);
    // len does not count the closing zero, so a message of 1024 bytes or more was cut. One of 1500
    // bytes is read again into 1501.
    if (rc == SQL_SUCCESS_WITH_INFO && len >= static_cast<SQLSMALLINT>(msg.size())) {
      msg.resize(static_cast<size_t>(len) + 1);
      rc = SQLGetDiagRec(handleType, handle, i, state, &native, msg.data(),
                         static_cast<SQLSMALLINT>(msg.size()), &len);
    }
    if (!SQL_SUCCEEDED(rc)) break;
    out.push_back({reinterpret_cast<char*>(state), static_cast<long>(native),
                   std::string(reinterpret_cast<char*>(msg.data()))});
  }
  return out;
}

std::string DiagnosticText(SQLSMALLINT handleType, SQLHANDLE handle) {
  std::string text;
  for (const auto& d : ReadDiagnostics(handleType, handle)) {
    if (!text.empty()) text += "\n";
    text += d.message;
  }
  return text;
}

// The version must be declared before a connection handle can be allocated. If that step fails the
// handle is kept for the destructor to free, while Ok() is already false.
Environment::Environment() {
  m_status = SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_handle);
  if (!SQL_SUCCEEDED(m_status)) {
    m_handle = SQL_NULL_HENV;
    m_error = "SQLAllocHandle failed";
    return;
  }
  m_status = SQLSetEnvAttr(m_handle, SQL_ATTR_ODBC_VERSION,
                           reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(SQL_OV_ODBC3)), 0);
  if (!SQL_SUCCEEDED(m_status)) m_error = "SQLSetEnvAttr failed to set ODBC version";
}

Environment::~Environment() {
  if (m_handle != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, m_handle);
}

// Built at the first call and freed at program exit.
Environment& Environment::Shared() {
  static Environment env;
  return env;
}

Connection::Connection(Environment& env) {
  if (!env.Ok() || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env.Handle(), &m_handle))) {
    m_handle = SQL_NULL_HDBC;
    m_error = env.Error().empty() ? "SQLAllocHandle failed" : env.Error();
  }
}

// ODBC refuses to free a handle that is still connected, so the disconnect comes first.
Connection::~Connection() {
  Disconnect();
  if (m_handle != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, m_handle);
}

// Takes the value up to the first ';', or, in braces, up to a single '}', where "}}" stands for
// one brace: "{a;b}}c}" gives "a;b}c". The prefix must match exactly, letter case included.
std::string DatabaseFileOf(const std::string& connectString) {
  static const std::string kPrefix = "DRIVER=SQLite3;Database=";
  if (connectString.rfind(kPrefix, 0) != 0) return {};
  std::string rest = connectString.substr(kPrefix.size());
  if (rest.empty() || rest[0] != '{') return rest.substr(0, rest.find(';'));
  std::string value;
  for (size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] == '}') {
      if (i + 1 < rest.size() && rest[i + 1] == '}') {
        value += '}';
        ++i;
        continue;
      }
      break;
    }
    value += rest[i];
  }
  return value;
}

bool Connection::Connect(const std::string& connectString) {
  if (m_handle == SQL_NULL_HDBC) return false;
  // A handle that is still connected cannot connect again. The file name is set before the attempt
  // so that a failure can name it.
  Disconnect();
  m_databaseFile = DatabaseFileOf(connectString);
  // Named as it is found: a relative name is opened in the folder the program is in now.
  if (!m_databaseFile.empty() && m_databaseFile[0] != '/' && m_databaseFile != ":memory:") {
    // If the current folder cannot be determined, the name stays as given instead of an exception
    // being thrown.
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(m_databaseFile, error);
    if (!error) m_databaseFile = whole.string();
  }
  SQLCHAR out[1024];
  SQLSMALLINT outLen = 0;
  // The PostgreSQL driver's logs, switched on in a data source or Debian's odbcinst.ini, would
  // write each session with its data into /tmp, whatever TMPDIR says. Other drivers pass over
  // keys they do not know.
  std::string withoutLogs = connectString;
  // Without the separator the added keys would become part of the last value: "Database=a.db" must
  // turn into "Database=a.db;CommLog=0;Debug=0".
  if (!withoutLogs.empty() && withoutLogs.back() != ';') withoutLogs += ';';
  withoutLogs += "CommLog=0;Debug=0";
  SQLRETURN rc = SQLDriverConnect(m_handle, nullptr, Chars(withoutLogs), SQL_NTS, out, sizeof out,
                                  &outLen, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    m_error = NamingDamagedFile(DiagnosticText(SQL_HANDLE_DBC, m_handle), m_databaseFile);
    if (m_error.empty()) m_error = "SQLDriverConnect failed";
    return false;
  }
  m_connected = true;
  m_autoCommit = true;
  m_error.clear();
  return true;
}

// A driver that cannot answer the question counts as alive; a connection that was not made or was
// closed counts as dead.
bool Connection::IsDead() const {
  if (!m_connected) return true;
  SQLUINTEGER dead = SQL_CD_FALSE;
  return SQL_SUCCEEDED(SQLGetConnectAttr(m_handle, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
         dead == SQL_CD_TRUE;
}

// SQLDisconnect also frees the statement handles of this connection, so every Statement on it must
// be destroyed before.
void Connection::Disconnect() {
  if (m_connected) SQLDisconnect(m_handle);
  m_connected = false;
}

std::string Connection::InfoText(SQLUSMALLINT infoType) {
  if (!m_connected) return {};
  char buf[512] = {};
  SQLSMALLINT len = 0;
  if (!SQL_SUCCEEDED(SQLGetInfo(m_handle, infoType, buf, sizeof buf, &len))) return {};
  return std::string(buf);
}

// Without a connection the answer is true, so nobody takes it for writable. A driver that answers
// neither question counts as writable.
bool Connection::IsReadOnly() {
  if (!m_connected) return true;
  if (InfoText(SQL_DATA_SOURCE_READ_ONLY) == "Y") return true;
  SQLUINTEGER mode = SQL_MODE_READ_WRITE;
  if (SQL_SUCCEEDED(SQLGetConnectAttr(m_handle, SQL_ATTR_ACCESS_MODE, &mode, 0, nullptr)) &&
      mode == SQL_MODE_READ_ONLY)
    return true;
  return false;
}

// m_autoCommit changes only when the driver agreed. Switching on while a transaction is open
// commits that transaction, as ODBC lays down.
bool Connection::SetAutoCommit(bool on) {
  SQLRETURN rc = SQLSetConnectAttr(m_handle, SQL_ATTR_AUTOCOMMIT,
                                   reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(
                                       on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF)),
                                   0);
  if (!SQL_SUCCEEDED(rc))
    m_error = NamingDamagedFile(DiagnosticText(SQL_HANDLE_DBC, m_handle), m_databaseFile);
  else
    m_autoCommit = on;
  return SQL_SUCCEEDED(rc);
}

// With autocommit off the next statement opens a new transaction by itself; there is no call to
// begin one.
bool Connection::Commit() {
  SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_handle, SQL_COMMIT);
  if (!SQL_SUCCEEDED(rc))
    m_error = NamingDamagedFile(DiagnosticText(SQL_HANDLE_DBC, m_handle), m_databaseFile);
  return SQL_SUCCEEDED(rc);
}

bool Connection::Rollback() {
  SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, m_handle, SQL_ROLLBACK);
  if (!SQL_SUCCEEDED(rc))
    m_error = NamingDamagedFile(DiagnosticText(SQL_HANDLE_DBC, m_handle), m_databaseFile);
  return SQL_SUCCEEDED(rc);
}

// Copies the raw handle and the file name, so a later Connect on the same Connection does not
// reach this statement.
Statement::Statement(Connection& connection)
    : m_connection(connection.Handle()), m_databaseFile(connection.DatabaseFile()) {
  if (!connection.IsConnected() ||
      !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &m_handle))) {
    m_handle = SQL_NULL_HSTMT;
    m_error = connection.IsConnected() ? DiagnosticText(SQL_HANDLE_DBC, connection.Handle())
                                       : "Keine Verbindung zur Datenbank";
  }
}

Statement::~Statement() {
  if (m_handle != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
}

// Must follow the ODBC call directly, before its records are lost. The messages of all records are
// joined, but the state is that of the first.
bool Statement::Check(SQLRETURN rc) {
  // A searched UPDATE or DELETE that touched no row answers SQL_NO_DATA: not an error.
  if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA) {
    m_failed = false;
    m_error.clear();
    m_state.clear();
    return true;
  }
  m_failed = true;
  m_error.clear();
  m_state.clear();
  for (const auto& d : ReadDiagnostics(SQL_HANDLE_STMT, m_handle)) {
    if (m_state.empty()) m_state = d.state;
    if (!m_error.empty()) m_error += "\n";
    m_error += d.message;
  }
  // An invalid handle, for one, leaves no records: the text is then "ODBC error -2".
  if (m_error.empty()) m_error = "ODBC error " + std::to_string(rc);
  m_error = NamingDamagedFile(m_error, m_databaseFile);
  return false;
}

bool Statement::ExecDirect(const std::string& sql) {
  if (!Ok()) return false;
  // Direct execution replaces what was prepared on the handle, so the remembered text no longer
  // holds.
  m_preparedSql.clear();
  return Check(SQLExecDirect(m_handle, Chars(sql), SQL_NTS));
}

// For the same text it is enough to close the cursor, since executing again with one open is an
// error. The text is forgotten before preparing and noted after success, so a failed prepare is
// not taken for a finished one.
bool Statement::PrepareOnce(const std::string& sql) {
  if (sql == m_preparedSql) {
    SQLFreeStmt(m_handle, SQL_CLOSE);
    return true;
  }
  m_preparedSql.clear();
  if (!Check(SQLPrepare(m_handle, Chars(sql), SQL_NTS))) return false;
  m_preparedSql = sql;
  return true;
}

bool Statement::Execute(const std::string& sql, const std::vector<Param>& params) {
  if (!Ok()) return false;
  if (params.empty()) return ExecDirect(sql);
  if (!PrepareOnce(sql)) return false;
  // The driver reads the values during SQLExecute, from the caller's texts: no copy of its own.
  m_boundLengths.assign(params.size(), 0);
  // m_boundLengths must not be resized from here on: each binding keeps the address of its element
  // until SQLExecute reads it.
  for (size_t i = 0; i < params.size(); ++i) {
    const Param& p = params[i];
    // SQL_NTS has the driver take the text up to its first zero byte.
    m_boundLengths[i] = p.isNull ? SQL_NULL_DATA : SQL_NTS;
    SQLULEN columnSize = 1;
    SQLSMALLINT decimals = 0;
    ParamShape(p, columnSize, decimals);
    SQLRETURN rc =
        SQLBindParameter(m_handle, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                         p.sqlType, columnSize, decimals, const_cast<char*>(p.text.c_str()),
                         static_cast<SQLLEN>(p.text.size() + 1), &m_boundLengths[i]);
    if (!Check(rc)) return false;
  }
  return Check(SQLExecute(m_handle));
}

// Prepares, sets the array attributes, binds one buffer per marker, executes once and then undoes
// the attributes and bindings on success and failure alike.
bool Statement::ExecuteArray(const std::string& sql, const std::vector<const std::vector<Param>*>& rows,
                             size_t& rowsDone) {
  rowsDone = 0;
  if (!Ok() || rows.empty()) return Ok();
  const size_t count = rows.front()->size();
  for (const auto* row : rows)
    if (row->size() != count) return false;
  if (count == 0 || !PrepareOnce(sql)) return false;
  const SQLULEN sets = rows.size();
  // One buffer per marker holding its value of every set, each as wide as the widest.
  std::vector<std::vector<char>> texts(count);
  // Sized in full beforehand, because the driver holds pointers into these arrays until the
  // execution is over.
  std::vector<std::vector<SQLLEN>> lengths(count, std::vector<SQLLEN>(sets));
  std::vector<SQLUSMALLINT> status(sets, SQL_PARAM_UNUSED);
  SQLULEN processed = 0;
  // For these attributes the number itself travels in the pointer argument.
  const auto attr = [this](SQLINTEGER a, SQLULEN v) {
    return SQL_SUCCEEDED(SQLSetStmtAttr(m_handle, a, reinterpret_cast<SQLPOINTER>(v), 0));
  };
  const auto pointerAttr = [this](SQLINTEGER a, void* v) {
    return SQL_SUCCEEDED(SQLSetStmtAttr(m_handle, a, v, 0));
  };
  bool ok = attr(SQL_ATTR_PARAM_BIND_TYPE, SQL_PARAM_BIND_BY_COLUMN) &&
            attr(SQL_ATTR_PARAMSET_SIZE, sets) &&
            pointerAttr(SQL_ATTR_PARAM_STATUS_PTR, status.data()) &&
            pointerAttr(SQL_ATTR_PARAMS_PROCESSED_PTR, &processed);
  for (size_t i = 0; ok && i < count; ++i) {
    SQLULEN columnSize = 1, width = 1;
    SQLSMALLINT decimals = 0;
    // One shape serves all sets, so the largest counts: "1.5" and "12.345" give column size 6, 3
    // decimals and width 7, with the second text starting at byte 7.
    for (const auto* row : rows) {
      SQLULEN size = 1;
      SQLSMALLINT places = 0;
      ParamShape((*row)[i], size, places);
      columnSize = std::max(columnSize, size);
      decimals = std::max(decimals, places);
      width = std::max<SQLULEN>(width, (*row)[i].text.size() + 1);
    }
    texts[i].assign(width * sets, '\0');
    for (SQLULEN r = 0; r < sets; ++r) {
      const Param& p = (*rows[r])[i];
      std::copy(p.text.begin(), p.text.end(), texts[i].begin() + static_cast<std::ptrdiff_t>(r * width));
      lengths[i][r] = p.isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(p.text.size());
    }
    // The SQL type is taken from the first set, so a marker needs the same type in every set. The
    // width is also the step from one set's value to the next.
    ok = Check(SQLBindParameter(m_handle, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                                SQL_C_CHAR, (*rows[0])[i].sqlType, columnSize, decimals,
                                texts[i].data(), static_cast<SQLLEN>(width), lengths[i].data()));
  }
  bool ran = false;
  if (ok) {
    ran = true;
    ok = Check(SQLExecute(m_handle));
    rowsDone = std::min<SQLULEN>(processed, sets);
    // A driver may report success with info although single sets failed, so their statuses are
    // looked at too.
    for (SQLULEN r = 0; ok && r < rowsDone; ++r) ok = status[r] != SQL_PARAM_ERROR;
    // A run that failed without a count may still have reached the server: never "nothing ran".
    if (!ok && rowsDone == 0) rowsDone = sets;
  }
  // Refused attributes and failed sets do not pass through Check with an error, so their text is
  // fetched here, before the clean-up calls discard it.
  if (!ok && m_error.empty()) m_error = DiagnosticText(SQL_HANDLE_STMT, m_handle);
  const std::string error = m_error, state = m_state;
  SQLFreeStmt(m_handle, SQL_CLOSE);
  // The buffers, statuses and counter are locals: left bound, a later run would use freed memory.
  // The set size goes back to 1 for a plain Execute.
  SQLFreeStmt(m_handle, SQL_RESET_PARAMS);
  attr(SQL_ATTR_PARAMSET_SIZE, 1);
  pointerAttr(SQL_ATTR_PARAM_STATUS_PTR, nullptr);
  pointerAttr(SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr);
  if (!ok) {
    // Check may have seen a success before a set's status showed the failure, so the flag is set
    // again.
    m_failed = true;
    m_error = error.empty() ? "ODBC error" : error;
    m_state = state;
    if (!ran) rowsDone = 0;
  }
  return ok;
}

bool Statement::Tables(const std::string& catalog, const std::string& schema,
                       const std::string& table, const std::string& type) {
  if (!Ok()) return false;
  // A catalog call takes the place of the prepared statement on this handle.
  m_preparedSql.clear();
  SQLRETURN rc;
  // A driver may answer that it is still working on the catalog: ask again.
  do {
    rc = SQLTables(m_handle, Pattern(catalog), SQL_NTS, Pattern(schema), SQL_NTS, Pattern(table),
                   SQL_NTS, Pattern(type), SQL_NTS);
  } while (rc == SQL_STILL_EXECUTING);
  return Check(rc);
}

// 0 stands both for a statement without a result set and for a failed call.
int Statement::ColumnCount() {
  SQLSMALLINT n = 0;
  if (!Ok() || !SQL_SUCCEEDED(SQLNumResultCols(m_handle, &n))) return 0;
  return n;
}

// ODBC counts columns from 1. If the driver cannot describe the column, the defaults of ColumnInfo
// come back; unknown nullability counts as nullable.
ColumnInfo Statement::Describe(int column) {
  ColumnInfo info;
  SQLCHAR name[512] = {};
  SQLSMALLINT nameLen = 0, type = 0, decimals = 0, nullable = SQL_NULLABLE_UNKNOWN;
  SQLULEN size = 0;
  if (SQL_SUCCEEDED(SQLDescribeCol(m_handle, static_cast<SQLUSMALLINT>(column + 1), name,
                                   sizeof name, &nameLen, &type, &size, &decimals, &nullable))) {
    info.name = reinterpret_cast<char*>(name);
    info.sqlType = type;
    info.size = static_cast<long long>(size);
    info.decimals = decimals;
    info.nullable = nullable != SQL_NO_NULLS;
  }
  return info;
}

std::vector<ColumnInfo> Statement::Columns() {
  std::vector<ColumnInfo> out;
  int n = ColumnCount();
  for (int i = 0; i < n; ++i) out.push_back(Describe(i));
  return out;
}

bool Statement::Fetch() {
  if (!Ok()) return false;
  SQLRETURN rc = SQLFetch(m_handle);
  // Handled apart because Check takes SQL_NO_DATA for success and would report a row.
  if (rc == SQL_NO_DATA) {
    m_failed = false;
    return false;
  }
  return Check(rc);
}

std::optional<std::string> Statement::GetText(int column) {
  std::string value;
  bool isNull = false;
  // A value the driver could not hand over whole is no value; Failed() tells why.
  if (!ReadInto(column, value, isNull) || isNull) return std::nullopt;
  return value;
}

bool Statement::ReadText(int column, std::string& value) {
  bool isNull = false;
  return ReadInto(column, value, isNull);
}

// SQLGetData goes on where the last call for the column stopped, so a value can be read once per
// row; many drivers also want the columns in ascending order.
bool Statement::ReadInto(int column, std::string& value, bool& isNull) {
  value.clear();
  isNull = false;
  // Small: a driver may pad the whole buffer (strncpy) on every call; long values come in pieces.
  char buf[256];
  for (;;) {
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(m_handle, static_cast<SQLUSMALLINT>(column + 1), SQL_C_CHAR, buf,
                              sizeof buf, &ind);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) {
      Check(rc);
      return false;
    }
    if (ind == SQL_NULL_DATA) {
      isNull = true;
      value.clear();
      break;
    }
    // A value longer than the buffer comes in pieces, each but the last filling it.
    bool truncated = rc == SQL_SUCCESS_WITH_INFO &&
                     (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(sizeof buf));
    // A full piece is 255 bytes and a closing zero. A value of 600 bytes arrives as 255, 255 and
    // 90, with ind at 600, 345 and 90 where the driver knows the length.
    value.append(buf, truncated ? sizeof buf - 1 : std::strlen(buf));
    if (!truncated) break;
  }
  return true;
}

// 0 is a real answer, that no row was touched, and differs from the -1 for unknown.
long long Statement::RowCount() {
  SQLLEN n = -1;
  if (!Ok() || !SQL_SUCCEEDED(SQLRowCount(m_handle, &n))) return -1;
  return n;
}

// Drops the pending rows but keeps the prepared text, so Execute can run it again.
void Statement::CloseCursor() {
  if (Ok()) SQLFreeStmt(m_handle, SQL_CLOSE);
}

}  // namespace kalvo::odbc
