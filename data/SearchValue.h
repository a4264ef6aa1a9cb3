#pragma once
// How a search compares a typed value: always as a bound parameter, of the compared column's type,
// so no term can change the statement and a number typed for a text column still compares as text.
#include <string>

#include "data/DataConnection.h"
#include "data/SqlCommand.h"

namespace kalvo {

// Appends the value of an "=" comparison. A value enclosed in one pair of apostrophes is taken
// without them. A numeric column takes a number as a number, a date or time column the value as
// its date type, every other column text. columnType 0 (unknown): a whole number goes in as a
// number, anything else as text.
void AppendComparedValue(SqlCommand& sql, const std::string& value, int columnType);

// The column as a LIKE comparison reads it: a column of a number type as its text, on every
// engine alike (PostgreSQL has no LIKE for numbers; SQLite compares their text), any other as it
// stands. columnType as the catalog gives it, 0 when unknown.
std::string LikeComparedColumn(const std::string& column, int columnType);

// The value without one pair of enclosing apostrophes ('abc' -> abc).
std::string WithoutEnclosingApostrophes(const std::string& value);

// Optional sign and digits, blanks around them allowed.
bool IsWholeNumber(const std::string& text);

// The SQL type of one column of a table (ODBC 3 date codes counted as 9, 10, 11), read from an
// empty result on the open connection; 0 when it cannot be described.
int DescribeColumnType(DataConnection& db, const std::string& table, const std::string& column);

}  // namespace kalvo
