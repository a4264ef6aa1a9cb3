#pragma once
// The commands of the product input line and the item list as a whole: emptying the line or
// the list, the product panel's switch, the list's size and the Enter key.
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class ProductLineHost;

class ProductLineCommands {
 public:
  ProductLineCommands(ProductLineHost& host, EditedDocument& document)
      : m_host(host), m_document(document) {}
  static std::span<const PartCommand<ProductLineCommands>> Commands();

  void OnResetProductFields();
  void OnResetProductLine();
  void OnClearProductList();
  void OnToggleExtendedProductInput();
  void OnToggleProductListSize();
  // In the contact line: the address of the typed customer number; in the product number
  // column: the product of the typed number.
  void OnEnterKey();

 private:
  ProductLineHost& m_host;
  EditedDocument& m_document;
};

}  // namespace kalvo
