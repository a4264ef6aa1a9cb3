#pragma once
// A text list with a byte-wise sort (the search-field lists order column names this way).
#include <string>
#include <vector>

namespace kalvo {

class CSortableStringArray : public std::vector<std::string> {
 public:
  using std::vector<std::string>::vector;
  // Ascending by the Windows-1252 bytes of each text, as the old lists sorted.
  void Sort();
};

}  // namespace kalvo
