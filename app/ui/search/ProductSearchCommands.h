#pragma once
// The product search commands of the main dialog: F3 with the term of the edited grid cell, the
// whole product list, and the product with the highest product number. A part of the main
// window over its edits, the item grid a pick goes into, the selection list and status line.
#include <span>

#include "app/ui/controls/PartCommand.h"

class QTreeWidget;

namespace kalvo {

class EditExchange;
class ItemGridPart;
class SearchFieldCommands;
class StatusDisplay;
class WindowCommands;
class WindowControls;

class ProductSearchCommands {
 public:
  ProductSearchCommands(const WindowControls& controls, const StatusDisplay& status,
                        const EditExchange& exchange, const WindowCommands& commands,
                        ItemGridPart& grid, SearchFieldCommands& searchFields)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_commands(commands),
        m_grid(grid),
        m_searchFields(searchFields) {}
  static std::span<const PartCommand<ProductSearchCommands>> Commands();

  void OnSearchProducts();
  void OnSearchWholeProductList();
  void OnShowLastProductNumber();
  // Row r of the product results into the product input line and the item grid, as a click in
  // the list does (completeScale) or as Enter in the number cell takes a single hit.
  void TakeProductIntoGrid(int row, bool completeScale);

 private:
  QTreeWidget* SelectionList() const;
  // After a single hit was put into the grid: editing goes on in the row below.
  void ContinueBelowTakenProduct() const;

  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  const WindowCommands& m_commands;
  ItemGridPart& m_grid;
  SearchFieldCommands& m_searchFields;
};

}  // namespace kalvo
