/*
 * Finds a row's text as the slice between two neighbouring end offsets, and manages the room of
 * the shared buffer.
 */
#include "data/odbc/TextColumn.h"

namespace kalvo::odbc {

TextColumn::TextColumn(std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) push_back(t);
}

std::string_view TextColumn::operator[](size_t row) const {
  if (row >= m_ends.size()) return {};
  const size_t begin = row == 0 ? 0 : m_ends[row - 1];
  return std::string_view(m_chars).substr(begin, m_ends[row] - begin);
}

// Covers the room m_ends already has: row 100 at capacity 1000 gives 1 + 1 + 14 = 16 words, or
// 1024 bits. The row must already be in m_ends, or the subtraction could wrap.
void TextColumn::GrowNullMarks(size_t row) {
  m_nullMarks.resize(row / 64 + 1 + (m_ends.capacity() - row) / 64);
}

void TextColumn::reserve(size_t rows, size_t bytesPerRow) {
  m_ends.reserve(m_ends.size() + rows);
  m_chars.reserve(m_chars.size() + rows * bytesPerRow);
}

void TextColumn::clear() {
  m_chars.clear();
  m_ends.clear();
  m_nullMarks.clear();
}

bool TextColumn::operator==(const TextColumn& other) const {
  return m_ends == other.m_ends && m_chars == other.m_chars;  // the texts; a NULL is an empty one
}

}  // namespace kalvo::odbc
