#pragma once
// What the template commands need of the main window: the document type of its editor, the
// subject, message text, conditions and grid lines they read and fill, and its status line.
#include <string>
#include <vector>

#include "app/editor/DocumentTemplate.h"

class QWidget;

namespace kalvo {

class TemplateHost {
 public:
  virtual ~TemplateHost() = default;
  // The window the file dialog opens over.
  virtual QWidget* Window() = 0;
  // The edits into the window's values, and the values back into the edits.
  virtual void TakeEdits() = 0;
  virtual void ShowValues() = 0;
  virtual int DocumentType() const = 0;
  // The customer number of the address in the editor, as a numbered template is named.
  virtual int CurrentCustomerNumber() const = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  virtual std::string Subject() const = 0;
  virtual void SetSubject(const std::string& subject) = 0;
  // The message editor's text as it is stored: lines joined, trailing blanks gone.
  virtual std::string TrimmedMessageText() const = 0;
  // Line ends as the editor keeps them.
  virtual void SetMessageText(const std::string& text) = 0;
  // The SMS panel's count of characters and messages after a new text.
  virtual void UpdateSmsCounter() = 0;
  virtual std::string RecipientEmail() const = 0;
  virtual std::string RecipientMobile() const = 0;
  // The conditions the editor shows (after TakeEdits), and new ones into its values.
  virtual TemplateConditions Conditions() const = 0;
  virtual void SetConditions(const TemplateConditions& conditions) = 0;
  // The grid's lines, cell texts from column 1 on row by row; and the grid made of new lines.
  virtual std::vector<std::vector<std::string>> GridLines() const = 0;
  virtual void ReplaceGridLines(const std::vector<std::vector<std::string>>& lines) = 0;
  virtual void CalculateTotals() = 0;
  virtual void UpdateConditionsLine() = 0;
};

}  // namespace kalvo
