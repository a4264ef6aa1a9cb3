#pragma once
// What the recipient block's commands need of the main window: its edits taken and shown, the
// block, the caption, the search term, the status line, the conditions line and a parent for the
// file dialogs.
#include <string>

class QWidget;

namespace kalvo {

class RecipientPart;

class RecipientCommandHost {
 public:
  virtual ~RecipientCommandHost() = default;
  virtual QWidget* Window() = 0;
  virtual QWidget* Control(int id) const = 0;
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  virtual RecipientPart& RecipientBlock() = 0;
  virtual void SetRecipientCaption(const std::string& customerNumber) = 0;
  virtual std::string SearchTerm() const = 0;
  virtual void SetSearchTerm(const std::string& term) = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  // The address's phone, mobile, e-mail and fax in the status line, on the next list colour.
  virtual void ShowContactLine(const std::string& text) = 0;
  virtual void UpdateConditionsLine() = 0;
};

}  // namespace kalvo
