#pragma once
// The product search commands of the main dialog: F3 with the term of the edited grid cell, the
// whole product list, and the product with the highest product number. A part of the main
// window, reaching it through its product search host.
#include <span>

#include "app/ui/controls/PartCommand.h"
#include "app/ui/search/ProductSearchHost.h"

namespace kalvo {

class SearchFieldCommands;

class ProductSearchCommands {
 public:
  ProductSearchCommands(ProductSearchHost& host, SearchFieldCommands& searchFields)
      : m_host(host), m_searchFields(searchFields) {}
  static std::span<const PartCommand<ProductSearchCommands>> Commands();

  void OnSearchProducts();
  void OnSearchWholeProductList();
  void OnShowLastProductNumber();
  // Row r of the product results into the product input line and the item grid, as a click in
  // the list does (completeScale) or as Enter in the number cell takes a single hit.
  void TakeProductIntoGrid(int row, bool completeScale);

 private:
  ProductSearchHost& m_host;
  SearchFieldCommands& m_searchFields;
};

}  // namespace kalvo
