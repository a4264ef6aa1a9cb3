#pragma once
// What the editor's look for a document type needs of the main window: the type it keeps, its
// controls by id, the grid, the conditions block and the status line.
#include <string>

class QTextEdit;
class QWidget;

namespace kalvo {

class CColorStaticST;
class ConditionsPart;
class ItemGridPart;

class EditorViewHost {
 public:
  virtual ~EditorViewHost() = default;
  virtual int DocumentType() const = 0;
  // The type alone; the view shows it.
  virtual void SetActingType(int type) = 0;
  virtual void UpdateConditionsLine() = 0;
  virtual QWidget* Control(int id) const = 0;
  virtual ItemGridPart& Grid() = 0;
  virtual ConditionsPart& ConditionsBlock() = 0;
  virtual QTextEdit* MessageEditor() = 0;
  virtual CColorStaticST* StatusLine() = 0;
  virtual void SetStatusText(const std::string& text) = 0;
};

}  // namespace kalvo
