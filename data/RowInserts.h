#pragma once
// Rows of one INSERT text sent as one statement: "INSERT ... VALUES (?, ?)" written for n rows as
// "INSERT ... VALUES (?, ?), (?, ?), ...", the values of every row bound in order. A driver that
// parses its statement again on every run (the database-file driver does, bound values or not)
// then parses it once for many rows, and a server gets many rows in one round trip.
#include <cstddef>
#include <string>
#include <string_view>

namespace kalvo {

// The list of markers that ends an INSERT ... VALUES text.
struct RowInsertShape {
  size_t listStart = 0;  // its "("
  size_t markers = 0;    // 0: the text does not end in a plain list of markers
};

RowInsertShape FindRowInsert(std::string_view prepared);
// The text for that many rows (at least one); the shape is the text's own.
std::string RowsInsertText(std::string_view prepared, const RowInsertShape& shape, size_t rows);

// Bound values one statement may hold on every engine version the program meets.
inline constexpr size_t kMostBoundValues = 999;
// The same for the database server's driver: past 800 values it first has the server describe
// the statement, a round trip more (and some thousands it cannot take at all).
inline constexpr size_t kMostServerBoundValues = 800;

// The rows the next statement of many rows takes of those left: as many as one holds (most), or
// else the largest power of two that fits, so that a connection keeps few texts prepared; at
// least 1.
size_t RowsOfNextInsert(size_t left, size_t most);

}  // namespace kalvo
