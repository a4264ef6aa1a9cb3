#pragma once
// Reads the rows of an executed statement as texts, many rows per driver call where the driver
// allows it. Calling the driver once per value costs more than the values themselves on a long
// list, so the columns are bound to buffers of their declared width; a value longer than its
// buffer is read again whole by SQLGetData. A driver that cannot read a bound column again is
// read one row per call, and one that cannot bind at all value by value, as before. The texts
// are the ones SQLGetData gives: NULL reads as empty.
#include <sql.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/odbc/Odbc.h"

namespace kalvo::odbc {

class TextRowReader {
 public:
  static constexpr int kMaxBlockRows = 256;
  // The first `columns` result columns are read. maxBlockRows 0 reads every value by SQLGetData.
  TextRowReader(Statement& statement, int columns, int maxBlockRows = kMaxBlockRows);
  // Leaves the statement unbound: the rest of its rows are no longer read in blocks.
  ~TextRowReader();
  TextRowReader(const TextRowReader&) = delete;
  TextRowReader& operator=(const TextRowReader&) = delete;

  // The next row; false at the end or on an error (the statement's Failed() tells which).
  bool Next();
  // A value of the current row, valid until the next call of Next().
  std::string_view Value(int column) const { return m_columns[static_cast<size_t>(column)].value; }
  bool IsNull(int column) const { return m_columns[static_cast<size_t>(column)].isNull; }
  // Rows the driver hands over per call (0: value by value).
  int BlockRows() const { return m_blockRows; }

 private:
  struct Column {
    SQLLEN width = 0;  // bytes per row in the buffer, the terminating zero included
    std::vector<char> buffer;
    std::vector<SQLLEN> lengths;
    std::string whole;  // a value read by SQLGetData
    bool useWhole = false;
    bool isNull = false;
    std::string_view value;  // of the current row
  };
  void Bind(int maxBlockRows);
  void Unbind();
  [[nodiscard]] bool FetchBlock();
  [[nodiscard]] bool ReadRow();

  Statement& m_statement;
  std::vector<Column> m_columns;
  int m_blockRows = 0;
  SQLULEN m_fetched = 0;
  SQLULEN m_row = 0;
  bool m_bound = false;
  bool m_done = false;
  std::vector<SQLUSMALLINT> m_status;
};

}  // namespace kalvo::odbc
