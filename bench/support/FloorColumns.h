#pragma once
// What the query floors read into: per column one text buffer, one list of ends and one bit a
// row for NULL, all kept from round to round, as the store keeps its column buffers. Beside the
// engines' own C APIs the same query read through the ODBC driver with bound column arrays, so
// that the price of the ODBC layer and the price of our own code show apart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo::bench {

class FloorColumns {
 public:
  // Empties every column, keeping its room; n columns from now on.
  void Reset(int columns);
  void Push(int column, const char* text, size_t length) {
    Column& c = columns_[size_t(column)];
    c.chars.append(text, length);
    c.ends.push_back(std::uint32_t(c.chars.size()));
  }
  void PushNull(int column) {
    Column& c = columns_[size_t(column)];
    const size_t row = c.ends.size();
    c.ends.push_back(std::uint32_t(c.chars.size()));
    if (c.nulls.size() * 64 <= row) c.nulls.resize(row / 64 + 1);
    c.nulls[row / 64] |= 1ULL << (row % 64);
  }
  size_t Rows() const { return columns_.empty() ? 0 : columns_[0].ends.size(); }
  int Columns() const { return int(columns_.size()); }
  std::string_view Text(int column, size_t row) const {
    const Column& c = columns_[size_t(column)];
    const size_t begin = row == 0 ? 0 : c.ends[row - 1];
    return std::string_view(c.chars).substr(begin, c.ends[row] - begin);
  }

 private:
  struct Column {
    std::string chars;
    std::vector<std::uint32_t> ends;
    std::vector<std::uint64_t> nulls;
  };
  std::vector<Column> columns_;
};

// One kept ODBC connection reading a query's rows in blocks of bound column arrays.
class OdbcFloor {
 public:
  explicit OdbcFloor(const std::string& connect);
  ~OdbcFloor();
  OdbcFloor(const OdbcFloor&) = delete;
  OdbcFloor& operator=(const OdbcFloor&) = delete;
  // The rows read into the columns; -1 on failure (the driver's words on stderr).
  long Read(const std::string& sql, FloorColumns& into);

 private:
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  bool connected_ = false;
  // The bound arrays, kept too.
  std::vector<std::vector<char>> buffers_;
  std::vector<std::vector<long>> lengths_;
};

}  // namespace kalvo::bench
