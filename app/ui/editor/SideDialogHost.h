#pragma once
// What the editor's side dialogs need of the main window: its edits taken and shown, the
// conditions and the recipient block with what stands beside it (country, status line,
// caption), the marked addresses of the selection list, the title and the totals.
#include <string>
#include <vector>

class QComboBox;
class QWidget;

namespace kalvo {

class CColorStaticST;
class ConditionsPart;
class RecipientPart;

class SideDialogHost {
 public:
  virtual ~SideDialogHost() = default;
  virtual QWidget* Window() = 0;
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  virtual ConditionsPart& ConditionsBlock() = 0;
  virtual RecipientPart& RecipientBlock() = 0;
  virtual QComboBox* CountryCombo() = 0;
  virtual CColorStaticST* StatusLine() = 0;
  virtual void SetRecipientCaption(const std::string& customerNumber) = 0;
  virtual void SetTitleText(const std::string& text) = 0;
  virtual void CalculateTotals() = 0;
  // The rows of the selection list the user marked, top first.
  virtual std::vector<int> MarkedSelectionRows() const = 0;
  virtual void TakeAddress(int row) = 0;
  virtual void ShowStatus(const std::string& text) = 0;
};

}  // namespace kalvo
