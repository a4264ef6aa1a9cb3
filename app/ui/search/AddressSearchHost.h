#pragma once
// What the address search commands need of the main window: its edits, the term of its search
// edit, its selection list and status line, and the recipient block a single hit goes into.
#include <string>

namespace kalvo {

class AddressSearchHost {
 public:
  virtual ~AddressSearchHost() = default;
  // The edits into the window's values, and the values back into the edits.
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  virtual std::string SearchTerm() const = 0;
  virtual void SetSearchTerm(const std::string& term) = 0;
  // Emptied before a search replaces the result lists the rows point into.
  virtual void ClearSelectionList() = 0;
  virtual void FillAddressResults() = 0;
  // Row r of the address results into the recipient block.
  virtual void TakeAddress(int row) = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
};

}  // namespace kalvo
