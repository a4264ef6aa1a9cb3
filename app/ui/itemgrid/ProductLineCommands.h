#pragma once
// The commands of the product input line and the item list as a whole: emptying the line or
// the list, the product panel's switch, the list's size and the Enter key. The product panel and
// the address search follow its signals.
#include <QObject>
#include <span>
#include <string>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class EditExchange;
class ItemGridPart;
class WindowControls;
class WindowLayout;

class ProductLineCommands : public QObject {
  Q_OBJECT
 public:
  ProductLineCommands(const WindowControls& controls, const EditExchange& exchange,
                      WindowLayout& layout, ItemGridPart& grid, EditedDocument& document)
      : m_controls(controls),
        m_exchange(exchange),
        m_layout(layout),
        m_grid(grid),
        m_document(document) {}
  static std::span<const PartCommand<ProductLineCommands>> Commands();

  void OnResetProductFields();
  void OnResetProductLine();
  void OnClearProductList();
  void OnToggleExtendedProductInput();
  void OnToggleProductListSize();
  // In the contact line: the address of the typed customer number; in the product number
  // column: the product of the typed number.
  void OnEnterKey();

  // The product panel beside the cell editor: shown while a cell is edited when this is on.
  bool ExtendedProductInput() const { return m_extendedInput; }
  void SetExtendedProductInput(bool on) { m_extendedInput = on; }
  // The panel's own close: off, and off for the next start too.
  void SwitchOffExtendedInput();

 signals:
  // The switch turned: the product panel shows or hides.
  void extendedInputToggled(bool on);
  // Enter in the contact line: the address of that customer number is searched.
  void customerNumberEntered(const std::string& number);

 private:
  const WindowControls& m_controls;
  const EditExchange& m_exchange;
  WindowLayout& m_layout;
  ItemGridPart& m_grid;
  EditedDocument& m_document;
  bool m_extendedInput = false;
};

}  // namespace kalvo
