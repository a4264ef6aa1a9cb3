#pragma once
// What the editor's look for a document type needs of the main window: its controls by id, the
// grid, the conditions line, the message editor and the status line.
#include <string>

class QTextEdit;
class QWidget;

namespace kalvo {

class CColorStaticST;
class ItemGridPart;

class EditorViewHost {
 public:
  virtual ~EditorViewHost() = default;
  virtual void UpdateConditionsLine() = 0;
  virtual QWidget* Control(int id) const = 0;
  virtual ItemGridPart& Grid() = 0;
  virtual QTextEdit* MessageEditor() = 0;
  virtual CColorStaticST* StatusLine() = 0;
  virtual void SetStatusText(const std::string& text) = 0;
};

}  // namespace kalvo
