#pragma once
// The texts of one result column, all in one buffer: a row's text ends where the next one
// begins. A long list then costs two growing arrays per column instead of a string per value.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kalvo::odbc {

class TextColumn {
 public:
  TextColumn() = default;
  TextColumn(std::initializer_list<std::string_view> texts);

  size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  // The text of a row, valid until the column changes; empty beyond the last row.
  std::string_view operator[](size_t row) const;

  // In the header: a long list calls them once per value.
  void push_back(std::string_view text) {
    chars_.append(text);
    ends_.push_back(chars_.size());
  }
  // A NULL reads as an empty text; only the order of rows needs to tell the two apart.
  void push_null() {
    const size_t row = ends_.size();
    ends_.push_back(chars_.size());
    if (nullMarks_.size() * 64 <= row) GrowNullMarks(row);
    nullMarks_[row / 64] |= 1ULL << (row % 64);
  }
  bool IsNull(size_t row) const {
    return row < nullMarks_.size() * 64 && (nullMarks_[row / 64] >> (row % 64) & 1) != 0;
  }
  // Room for rows texts of about bytesPerRow bytes each.
  void reserve(size_t rows, size_t bytesPerRow = 8);
  // Empties the column; its room stays for the next rows.
  void clear();
  // The bytes held, used or not.
  size_t capacity_bytes() const {
    return chars_.capacity() + ends_.capacity() * sizeof(size_t) + nullMarks_.capacity() * 8;
  }
  // The bytes the rows take: of room reserved ahead, only this part was ever written to.
  size_t size_bytes() const {
    return chars_.size() + ends_.size() * sizeof(size_t) + nullMarks_.size() * 8;
  }

  bool operator==(const TextColumn& other) const;

 private:
  void GrowNullMarks(size_t row);

  std::string chars_;
  std::vector<size_t> ends_;
  std::vector<unsigned long long> nullMarks_;  // one bit per row, grown at the first NULL
};

}  // namespace kalvo::odbc
