#pragma once
// What the two queries of stored documents are asked. Each query takes them as an argument, so
// nothing one reader set stays behind for the next, and a reader on another thread works from
// its own copy.
#include <string>
#include <vector>

#include "documents/store/HeaderFilter.h"

namespace kalvo {

struct HeaderQueryInputs {
  // The columns or expressions, in order; empty selects every column.
  std::vector<std::string> headerSelect;
  HeaderFilter headerWhere;
  // Placed after the period condition, such as "GROUP BY KUNDENNR".
  std::string headerGroup;
  // ORDER BY text; each XXSORTIERUNGXX in it reads DESC when ascending is 0, else ASC.
  std::string headerOrder;
  int ascending = 0;
};

struct LineQueryInputs {
  std::vector<std::string> lineSelect;  // empty selects every column
  // The condition; the product report's also carries its grouping and order.
  std::string lineWhere;
  // The product report's: the header table joined (under the configured names), no key order.
  bool joinHeaders = false;
};

}  // namespace kalvo
