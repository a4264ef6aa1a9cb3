#pragma once
// What the selection list's clicks and the record editor need of the main window: the window
// (the editor's parent), the list, the recipient block and the editor's type, the window's edits
// taken, an address taken into the block, and the room of the screen.
class QTreeWidget;
class QWidget;

namespace kalvo {

class RecipientPart;

class SelectionListHost {
 public:
  virtual ~SelectionListHost() = default;
  virtual QWidget* Window() = 0;
  virtual QTreeWidget* SelectionList() = 0;
  virtual RecipientPart& RecipientBlock() = 0;
  virtual void TakeEdits() = 0;
  // An address into the block (row of the address results, -1 the current address).
  virtual void TakeAddress(int row) = 0;
  virtual int MaxWindowHeight() const = 0;
};

}  // namespace kalvo
