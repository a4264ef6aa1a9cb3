#pragma once
// Column names and the values to write into them, index-parallel, for the record writer.
#include <string>
#include <vector>

namespace kalvo {

struct ColumnValueLists {
  std::vector<std::string> columns;
  std::vector<std::string> values;
};

}  // namespace kalvo
