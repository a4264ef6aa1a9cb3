#pragma once
// INSERT and UPDATE statements of the document writers, in the form the plain statement builder
// of the address and product writer gives them, but with every value a piece of its own: texts
// bound, numbers the program computed written in.
#include <string>
#include <vector>

#include "data/SqlCommand.h"

namespace kalvo {

struct ColumnValue {
  std::string column;
  SqlCommand value;
};

// "INSERT INTO table (a, b) values (1, 'x')"
SqlCommand InsertStatement(const std::string& table, const std::vector<ColumnValue>& columns);
// "UPDATE table SET a=1, b='x' WHERE " + condition
SqlCommand UpdateStatement(const std::string& table, const std::vector<ColumnValue>& columns,
                           const std::string& condition);

// Pieces of a value.
SqlCommand NumberValue(long long value);
SqlCommand DecimalValue(double value, int decimals);
SqlCommand TextValue(const std::string& text);

// Whether an entry of an automatic-column list (ODBCPROTADRAUTO, ODBCPROTPRAUTO) names the key,
// and whether one leaves the time stamp to the database.
bool KeyIsAutomatic(const std::vector<std::string>& autoColumns);
bool TimestampIsAutomatic(const std::vector<std::string>& autoColumns);

// The current date and time as the time stamp columns hold them.
std::string CurrentStampText();

}  // namespace kalvo
