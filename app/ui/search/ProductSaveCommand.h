#pragma once
// Ctrl+O: the product of an item line stored as a new record of the product table. A part of the
// main window over its edits, the item grid and the selection list.
#include <span>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class EditExchange;
class ItemGridPart;
class ProductSearchCommands;
class WindowControls;

class ProductSaveCommand {
 public:
  // productSearch: shows the stored product, or the last number when the number is taken.
  ProductSaveCommand(const WindowControls& controls, const EditExchange& exchange,
                     ItemGridPart& grid, ProductSearchCommands& productSearch)
      : m_controls(controls), m_exchange(exchange), m_grid(grid), m_productSearch(productSearch) {}
  static std::span<const PartCommand<ProductSaveCommand>> Commands();

  void OnSaveProduct();

 private:
  const WindowControls& m_controls;
  const EditExchange& m_exchange;
  ItemGridPart& m_grid;
  ProductSearchCommands& m_productSearch;
};

}  // namespace kalvo
