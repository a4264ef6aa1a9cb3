#pragma once
// What the editor's work needs to see of the main window: the item grid, the message text and
// the subject.
#include <string>

namespace kalvo {

class ItemGridPart;

class EditorWorkHost {
 public:
  virtual ~EditorWorkHost() = default;
  virtual const ItemGridPart& ItemLines() const = 0;
  virtual std::string MessageText() const = 0;
  virtual std::string SubjectText() const = 0;
};

}  // namespace kalvo
