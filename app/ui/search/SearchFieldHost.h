#pragma once
// What the search-field commands need of the main window: the caption of its search-field
// button, the hint beside the selection list and the list filled with column names.
#include <string>
#include <vector>

namespace kalvo {

class SearchFieldHost {
 public:
  virtual ~SearchFieldHost() = default;
  // Each is a no-op while the window has no such control.
  virtual void SetSearchFieldCaption(const std::string& caption) = 0;
  virtual void SetListHint(const std::string& text) = 0;
  virtual void FillColumnNames(const std::vector<std::string>& names) = 0;
};

}  // namespace kalvo
