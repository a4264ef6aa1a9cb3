#pragma once
// The highest value of a column, as the writers learn the key of a row they just inserted.
#include <string>

#include "data/DataConnection.h"

namespace kalvo {

// What the read found: 0 for an empty table or a value that does not start with a number. When
// it failed, the database's text and the statement; nothing is reported.
struct [[nodiscard]] MaxValue {
  int value = 0;
  bool ok = true;
  std::string error;
  std::string statement;
};

// SELECT MAX(column): NULLs never count (they sort first in a descending PostgreSQL order).
MaxValue SelectMaxValue(DataConnection& db, const std::string& table, const std::string& column);

}  // namespace kalvo
