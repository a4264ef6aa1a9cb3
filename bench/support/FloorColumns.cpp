/*
 * Runs a query through the plain ODBC API and copies its result, block by block, into a
 * FloorColumns. The OdbcFloor constructor opens the connection, and each Read allocates a
 * statement, binds one character array per column, fetches up to 256 rows at a time and frees the
 * statement again. The bound arrays belong to the object and are reused, so one OdbcFloor serves
 * one Read at a time. A failed connect is remembered in connected_, and Read then returns -1 at
 * once.
 */
#include "bench/support/FloorColumns.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>

namespace kalvo::bench {
namespace {

constexpr SQLULEN kBlockRows = 256;
constexpr SQLULEN kMostWidth = 1024;

// Prints only the first diagnostic record of the handle, and nothing when there is none.
void Complain(SQLSMALLINT type, SQLHANDLE handle) {
  SQLCHAR state[6] = {}, text[512] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length)))
    std::fprintf(stderr, "ODBC floor: %s %s\n", state, text);
}

}  // namespace

void FloorColumns::Reset(int columns) {
  // The clear calls below empty the buffers but keep their capacity, so a later round of the same
  // query need not grow them again.
  columns_.resize(size_t(columns));
  for (Column& c : columns_) {
    c.chars.clear();
    c.ends.clear();
    c.nulls.clear();
  }
}

OdbcFloor::OdbcFloor(const std::string& connect) {
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
  // ODBC wants the version set before a connection handle is allocated from the environment.
  SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
  SQLCHAR out[1024];
  SQLSMALLINT outLength = 0;
  std::string text = connect;
  connected_ = SQL_SUCCEEDED(SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                              SQL_NTS, out, sizeof out, &outLength,
                                              SQL_DRIVER_NOPROMPT));
  if (!connected_) Complain(SQL_HANDLE_DBC, dbc_);
}

OdbcFloor::~OdbcFloor() {
  // The order matters: a connection must be closed before its handle is freed, and its handle
  // freed before the environment's.
  if (connected_) SQLDisconnect(dbc_);
  if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

long OdbcFloor::Read(const std::string& sql, FloorColumns& into) {
  if (!connected_) return -1;
  SQLHSTMT stmt = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) return -1;
  // SQLExecDirect takes a non-const pointer, so it gets a copy of the caller's text.
  std::string text = sql;
  long rows = -1;
  SQLSMALLINT n = 0;
  if (!SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)) ||
      !SQL_SUCCEEDED(SQLNumResultCols(stmt, &n))) {
    Complain(SQL_HANDLE_STMT, stmt);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return -1;
  }
  buffers_.resize(size_t(n));
  lengths_.resize(size_t(n));
  std::vector<SQLULEN> widths(static_cast<size_t>(n));
  SQLULEN fetched = 0;
  SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN, 0);
  SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlockRows), 0);
  // The driver writes the size of each block here: 600 rows arrive as 256, 256 and 88, and only
  // that many array entries are valid after a fetch.
  SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
  for (SQLSMALLINT c = 0; c < n; ++c) {
    SQLCHAR name[128];
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLDescribeCol(stmt, SQLUSMALLINT(c + 1), name, sizeof name, &nameLength, &type, &size,
                   &digits, &nullable);
    // Numbers are read as their texts, as the store reads them.
    const SQLULEN width = std::clamp<SQLULEN>(size == 0 ? 64 : size + 2, 24, kMostWidth);
    // The width leaves room for the closing NUL and is held between 24 and 1024: a size of 10
    // gives 24, 255 gives 257, 5000 gives 1024, and an unknown size of 0 gives 64.
    widths[size_t(c)] = width;
    // The arrays get their full size before SQLBindCol, because the driver keeps the bare pointers
    // and writes through them at each fetch; resizing one afterwards could leave a pointer
    // dangling.
    buffers_[size_t(c)].resize(width * kBlockRows);
    lengths_[size_t(c)].resize(kBlockRows);
    SQLBindCol(stmt, SQLUSMALLINT(c + 1), SQL_C_CHAR, buffers_[size_t(c)].data(), SQLLEN(width),
               reinterpret_cast<SQLLEN*>(lengths_[size_t(c)].data()));
  }
  // lengths_ holds long, but the driver writes SQLLEN through the cast pointer, so the two must be
  // the same size.
  static_assert(sizeof(long) == sizeof(SQLLEN));
  into.Reset(n);
  rows = 0;
  for (;;) {
    const SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) {
      Complain(SQL_HANDLE_STMT, stmt);
      // The rows of earlier blocks stay in the columns; only the result tells the caller that they
      // are incomplete.
      rows = -1;
      break;
    }
    for (SQLSMALLINT c = 0; c < n; ++c) {
      const char* base = buffers_[size_t(c)].data();
      const SQLULEN width = widths[size_t(c)];
      for (SQLULEN r = 0; r < fetched; ++r) {
        // For a value cut to fit, the driver reports its full length, so the copy is capped: 2000
        // bytes in a 1024 byte slot give 1023, leaving out the NUL.
        const long length = lengths_[size_t(c)][r];
        if (length == SQL_NULL_DATA)
          into.PushNull(c);
        else
          into.Push(c, base + r * width, size_t(std::min<long>(length, long(width) - 1)));
      }
    }
    rows += long(fetched);
  }
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return rows;
}

}  // namespace kalvo::bench
