#include "data/odbc/TextRowReader.h"

#include <sqlext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kalvo::odbc {
namespace {

// Room per value: numbers and short texts fit in the least, and longer texts are rare enough to
// be read again whole rather than give every row a large buffer (a driver may pad it).
constexpr SQLLEN kLeastWidth = 32;
constexpr SQLLEN kMostWidth = 256;
// The buffers of one block together.
constexpr SQLLEN kBlockBytes = 256 * 1024;

SQLLEN WidthOf(const ColumnInfo& info) {
  if (info.size <= 0 || info.size >= kMostWidth) return kMostWidth;
  return std::clamp<SQLLEN>(static_cast<SQLLEN>(info.size) + 1, kLeastWidth, kMostWidth);
}

SQLPOINTER AsPointer(SQLULEN value) {
  return reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(value));
}

}  // namespace

TextRowReader::TextRowReader(Statement& statement, int columns, int maxBlockRows)
    : m_statement(statement), m_columns(static_cast<size_t>(std::max(columns, 0))) {
  if (m_statement.Ok() && maxBlockRows > 0 && !m_columns.empty()) Bind(maxBlockRows);
}

TextRowReader::~TextRowReader() { Unbind(); }

void TextRowReader::Bind(int maxBlockRows) {
  SQLUINTEGER extensions = 0;
  if (!SQL_SUCCEEDED(SQLGetInfo(m_statement.ConnectionHandle(), SQL_GETDATA_EXTENSIONS, &extensions,
                                sizeof extensions, nullptr)))
    extensions = 0;
  // A long value is read again from its bound column: without that the buffers could cut it.
  if (!(extensions & SQL_GD_BOUND)) return;
  SQLLEN rowBytes = 0;
  for (size_t c = 0; c < m_columns.size(); ++c) {
    m_columns[c].width = WidthOf(m_statement.Describe(static_cast<int>(c)));
    rowBytes += m_columns[c].width;
  }
  // Reading it again inside a block of rows needs the row positioned first (SQL_GD_BLOCK).
  SQLULEN rows = 1;
  if (extensions & SQL_GD_BLOCK)
    rows = static_cast<SQLULEN>(std::clamp<SQLLEN>(kBlockBytes / rowBytes, 1, maxBlockRows));
  const SQLHSTMT h = m_statement.Handle();
  if (rows > 1) {
    const SQLRETURN rc = SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, AsPointer(rows), 0);
    SQLULEN taken = 1;
    if (!SQL_SUCCEEDED(rc) ||
        !SQL_SUCCEEDED(SQLGetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, &taken, 0, nullptr)))
      taken = 1;
    rows = std::clamp<SQLULEN>(taken, 1, rows);
    if (rows == 1) SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, AsPointer(1), 0);
  }
  m_status.assign(rows, SQL_ROW_SUCCESS);
  bool ok = SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0)) &&
            SQL_SUCCEEDED(SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0));
  for (size_t c = 0; ok && c < m_columns.size(); ++c) {
    Column& col = m_columns[c];
    col.buffer.assign(static_cast<size_t>(col.width) * rows, '\0');
    col.lengths.assign(rows, 0);
    ok = SQL_SUCCEEDED(SQLBindCol(h, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR,
                                  col.buffer.data(), col.width, col.lengths.data()));
  }
  m_bound = true;
  m_blockRows = static_cast<int>(rows);
  if (!ok) {
    // A driver that refuses: value by value, as without binding.
    Unbind();
    for (Column& col : m_columns) {
      col.buffer = {};
      col.lengths = {};
    }
  }
}

void TextRowReader::Unbind() {
  if (!m_bound) return;
  const SQLHSTMT h = m_statement.Handle();
  SQLFreeStmt(h, SQL_UNBIND);
  SQLSetStmtAttr(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
  SQLSetStmtAttr(h, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
  if (m_blockRows > 1) SQLSetStmtAttr(h, SQL_ATTR_ROW_ARRAY_SIZE, AsPointer(1), 0);
  m_bound = false;
  m_blockRows = 0;
}

bool TextRowReader::FetchBlock() {
  m_fetched = 0;
  m_row = 0;
  const SQLRETURN rc = SQLFetch(m_statement.Handle());
  if (rc == SQL_NO_DATA) {
    m_statement.m_failed = false;
    return false;
  }
  // A cut value answers SQL_SUCCESS_WITH_INFO: it is read again in ReadRow.
  if (!m_statement.Check(rc)) return false;
  // A driver that does not count rows fetched one row.
  if (m_fetched == 0) m_fetched = 1;
  return true;
}

bool TextRowReader::Next() {
  if (m_done || !m_statement.Ok()) return false;
  if (m_blockRows == 0) {
    if (!m_statement.Fetch()) {
      m_done = true;
      return false;
    }
  } else if (++m_row >= m_fetched && !FetchBlock()) {
    m_done = true;
    return false;
  }
  if (!ReadRow()) {
    m_done = true;
    return false;
  }
  return true;
}

bool TextRowReader::ReadRow() {
  const SQLUSMALLINT status = m_blockRows > 0 ? m_status[m_row] : SQL_ROW_SUCCESS;
  bool positioned = m_blockRows <= 1;
  for (size_t c = 0; c < m_columns.size(); ++c) {
    Column& col = m_columns[c];
    col.useWhole = m_blockRows == 0 || status == SQL_ROW_ERROR;
    col.isNull = false;
    col.value = {};
    if (!col.useWhole) {
      const SQLLEN length = col.lengths[m_row];
      if (length == SQL_NULL_DATA) {
        col.isNull = true;
        continue;
      }
      col.useWhole = length == SQL_NO_TOTAL || length >= col.width;
      if (!col.useWhole) {
        // Up to the zero the driver wrote, as the text SQLGetData gives is taken.
        const char* text = col.buffer.data() + static_cast<SQLLEN>(m_row) * col.width;
        col.value = std::string_view(text, strnlen(text, static_cast<size_t>(length)));
        continue;
      }
    }
    if (!positioned) {
      if (!m_statement.Check(SQLSetPos(m_statement.Handle(), static_cast<SQLSETPOSIROW>(m_row + 1),
                                       SQL_POSITION, SQL_LOCK_NO_CHANGE)))
        return false;
      positioned = true;
    }
    if (!m_statement.ReadInto(static_cast<int>(c), col.whole, col.isNull)) return false;
    if (!col.isNull) col.value = col.whole;
  }
  return true;
}

}  // namespace kalvo::odbc
