#pragma once
// What the template commands need of the main window besides the editor's document: the message
// editor and the grid lines they fill, and its status line.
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
  virtual void ShowStatus(const std::string& text) = 0;
  // Line ends as the editor keeps them.
  virtual void SetMessageText(const std::string& text) = 0;
  // The SMS panel's count of characters and messages after a new text.
  virtual void UpdateSmsCounter() = 0;
  // The grid's lines, cell texts from column 1 on row by row; and the grid made of new lines.
  virtual std::vector<std::vector<std::string>> GridLines() const = 0;
  virtual void ReplaceGridLines(const std::vector<std::vector<std::string>>& lines) = 0;
  virtual void CalculateTotals() = 0;
  virtual void UpdateConditionsLine() = 0;
};

}  // namespace kalvo
