#include "data/odbc/TextColumn.h"

namespace kalvo::odbc {

TextColumn::TextColumn(std::initializer_list<std::string_view> texts) {
  for (std::string_view t : texts) push_back(t);
}

std::string_view TextColumn::operator[](size_t row) const {
  if (row >= ends_.size()) return {};
  const size_t begin = row == 0 ? 0 : ends_[row - 1];
  return std::string_view(chars_).substr(begin, ends_[row] - begin);
}

void TextColumn::GrowNullMarks(size_t row) {
  nullMarks_.resize(row / 64 + 1 + (ends_.capacity() - row) / 64);
}

void TextColumn::reserve(size_t rows, size_t bytesPerRow) {
  ends_.reserve(ends_.size() + rows);
  chars_.reserve(chars_.size() + rows * bytesPerRow);
}

void TextColumn::clear() {
  chars_.clear();
  ends_.clear();
  nullMarks_.clear();
}

bool TextColumn::operator==(const TextColumn& other) const {
  return ends_ == other.ends_ && chars_ == other.chars_;  // the texts; a NULL is an empty one
}

}  // namespace kalvo::odbc
