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

  size_t size() const { return m_ends.size(); }
  bool empty() const { return m_ends.empty(); }
  // The text of a row, valid until the column changes; empty beyond the last row.
  std::string_view operator[](size_t row) const;

  // In the header: a long list calls them once per value.
  void push_back(std::string_view text) {
    m_chars.append(text);
    m_ends.push_back(m_chars.size());
  }
  // A NULL reads as an empty text; only the order of rows needs to tell the two apart.
  void push_null() {
    const size_t row = m_ends.size();
    m_ends.push_back(m_chars.size());
    if (m_nullMarks.size() * 64 <= row) GrowNullMarks(row);
    m_nullMarks[row / 64] |= 1ULL << (row % 64);
  }
  bool IsNull(size_t row) const {
    return row < m_nullMarks.size() * 64 && (m_nullMarks[row / 64] >> (row % 64) & 1) != 0;
  }
  // Room for rows texts of about bytesPerRow bytes each.
  void reserve(size_t rows, size_t bytesPerRow = 8);
  // Empties the column; its room stays for the next rows.
  void clear();
  // The bytes held, used or not.
  size_t capacity_bytes() const {
    return m_chars.capacity() + m_ends.capacity() * sizeof(size_t) + m_nullMarks.capacity() * 8;
  }
  // The bytes the rows take: of room reserved ahead, only this part was ever written to.
  size_t size_bytes() const {
    return m_chars.size() + m_ends.size() * sizeof(size_t) + m_nullMarks.size() * 8;
  }

  bool operator==(const TextColumn& other) const;

 private:
  void GrowNullMarks(size_t row);

  std::string m_chars;
  std::vector<size_t> m_ends;
  std::vector<unsigned long long> m_nullMarks;  // one bit per row, grown at the first NULL
};

}  // namespace kalvo::odbc
