/*
 * Recognises an INSERT that ends in a plain list of markers and repeats that list for many rows.
 * FindRowInsert gives the shape, RowsOfNextInsert the number of rows and RowsInsertText the text.
 * The shape is an offset into its text, so it fits no other one.
 */
#include "data/RowInserts.h"

#include <algorithm>
#include <cctype>

namespace kalvo {
namespace {

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The word before position end, skipping blanks, is the keyword (any letter case).
bool KeywordBefore(std::string_view text, size_t end, std::string_view keyword) {
  while (end > 0 && text[end - 1] == ' ') --end;
  if (end < keyword.size()) return false;
  const size_t begin = end - keyword.size();
  // Without this check a name such as MYVALUES would pass for VALUES.
  if (begin > 0 && IsNameChar(text[begin - 1])) return false;
  for (size_t i = 0; i < keyword.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[begin + i])) != keyword[i]) return false;
  return true;
}

}  // namespace

RowInsertShape FindRowInsert(std::string_view prepared) {
  std::string_view text = prepared;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.back() != ')') return {};
  // With a call inside the list, as in "VALUES (?, f(?))", the last bracket follows f and not
  // VALUES, so the text is refused.
  const size_t open = text.rfind('(');
  if (open == std::string_view::npos || !KeywordBefore(text, open, "VALUES")) return {};
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  // INSERT has six letters, so its blank stands at offset 6; the length test keeps that access in
  // range.
  if (start + 7 > text.size() || text[start + 6] != ' ' || !KeywordBefore(text, start + 6, "INSERT"))
    return {};
  // Markers, commas and blanks only: each row then binds exactly its own values.
  size_t markers = 0;
  // Markers and commas must alternate: "(?, ?)" counts 2, while "(? ?)", "(?, )" and "()" give the
  // empty shape.
  bool markerNext = true;
  for (size_t i = open + 1; i + 1 < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') continue;
    if (c == '?' && markerNext) {
      ++markers;
      markerNext = false;
    } else if (c == ',' && !markerNext) {
      markerNext = true;
    } else {
      return {};
    }
  }
  if (markerNext) return {};
  return {open, markers};
}

std::string RowsInsertText(std::string_view prepared, const RowInsertShape& shape, size_t rows) {
  std::string_view text = prepared;
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::string_view list = text.substr(shape.listStart);
  std::string out(text.substr(0, shape.listStart));
  out.reserve(out.size() + rows * (list.size() + 2));
  for (size_t r = 0; r < rows; ++r) {
    if (r > 0) out += ", ";
    out += list;
  }
  return out;
}

size_t RowsOfNextInsert(size_t left, size_t most) {
  // The lower bound of 1 keeps a caller's loop moving even when most is 0.
  if (left >= most) return std::max<size_t>(most, 1);
  // With 201 rows left and room for 499, successive calls give 128, 64, 8 and 1.
  size_t rows = 1;
  while (rows * 2 <= left) rows *= 2;
  return rows;
}

}  // namespace kalvo
