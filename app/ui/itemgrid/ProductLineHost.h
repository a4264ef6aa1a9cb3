#pragma once
// What the product line's commands need of the main window: the grid, the type, the message
// editor and the subject a cleared list empties, the product panel and its switch, the room of
// the list, the recipient's contact line and the search by customer number.
#include <string>

class QTextEdit;
class QWidget;

namespace kalvo {

class CProduktStrg;
class ItemGridPart;
class RecipientPart;

class ProductLineHost {
 public:
  virtual ~ProductLineHost() = default;
  virtual QWidget* Control(int id) const = 0;
  virtual ItemGridPart& Grid() = 0;
  virtual void TakeEdits() = 0;
  virtual QTextEdit* MessageEditor() = 0;
  virtual CProduktStrg* ProductEntryPanel() = 0;
  virtual bool ExtendedProductInput() const = 0;
  virtual void SetExtendedProductInput(bool on) = 0;
  // The main view with the item list grown over the lists below it, or back.
  virtual void LayoutMainView(bool largeList) = 0;
  virtual void SearchByCustomerNumber(const std::string& number) = 0;
};

}  // namespace kalvo
