#pragma once
// What the product search commands need of the main window: its edits, the product input line
// and the item grid a pick goes into, the grid cell being edited, the selection list and the
// status line.
#include <string>

#include "app/ui/search/SearchEditorAccess.h"
#include "data/ProductPick.h"

namespace kalvo {

class ProductSearchHost {
 public:
  virtual ~ProductSearchHost() = default;
  // The edits into the window's values.
  virtual void TakeEdits() = 0;
  virtual void ResetProductLine() = 0;
  virtual std::string InputProductNumber() const = 0;
  virtual void SetInputProductNumber(const std::string& number) = 0;
  virtual std::string InputDescription() const = 0;
  virtual void SetInputDescription(const std::string& description) = 0;
  // The pick into the product input line and the item grid, and the values into the edits.
  virtual void TakeProductPick(const ProductPick& pick) = 0;
  // The cell being edited, or the one edited last when none is.
  virtual EditedCell EditedCellText() = 0;
  // Emptied before a search replaces the result lists the rows point into.
  virtual void ClearSelectionList() = 0;
  // The product results into the selection list; its row count.
  virtual int FillProductResults() = 0;
  virtual void FocusSelectionList() = 0;
  // After a single hit was put into the grid: editing goes on in the row below.
  virtual void ContinueBelowTakenProduct() = 0;
  virtual void ShowStatus(const std::string& text, long docNr) = 0;
};

}  // namespace kalvo
