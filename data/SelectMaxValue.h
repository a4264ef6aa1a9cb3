#pragma once
// The highest value of a column, as the writers learn the key of a row they just inserted.
#include <string>

#include "data/DataConnection.h"

namespace kalvo {

// SELECT MAX(column): NULLs never count (they sort first in a descending PostgreSQL order).
// 0 for an empty table or a value that does not start with a number. A failed statement is
// reported with the statement; ok (when given) tells the caller.
int SelectMaxValue(DataConnection& db, const std::string& table, const std::string& column,
                   bool* ok = nullptr);

}  // namespace kalvo
