#pragma once
// What a click, a double click, the Space key and a column-header click do in the selection list
// in each of its modes, and the record editor that a double click, the two picture buttons and
// the record commands open, with the list and the current address brought up to date after it.
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"
#include "app/ui/search/SelectionListHost.h"

namespace kalvo {

class AddressSearchCommands;
class CDatenSatz;
class DocumentTemplates;
class ProductSearchCommands;
class SearchFieldCommands;

class SelectionListCommands {
 public:
  SelectionListCommands(SelectionListHost& host, EditedDocument& document,
                        AddressSearchCommands& addresses, ProductSearchCommands& products,
                        SearchFieldCommands& fields, DocumentTemplates& templates)
      : m_host(host),
        m_document(document),
        m_addresses(addresses),
        m_products(products),
        m_fields(fields),
        m_templates(templates) {}
  static std::span<const PartCommand<SelectionListCommands>> Commands();
  // The list's selection, double clicks, header clicks and Space key followed.
  void WireList();

  // A row became selected; row is its result-list row (the item data).
  void OnItemChanged(int row);
  void OnDblClk();
  void OnKeyDown(int key);
  void OnColumnClick(int column);
  void OnEditAddressButton();
  void OnEditProductButton();
  void OnEditAddressRecord();
  void OnEditProductRecord();
  // The view row whose "KuNr" is the number, rewritten from CurrentAddress and selected; -1 none.
  int SelectAddressRowById(int number);

 private:
  void OpenCustomerTemplate();
  bool RunRecordEditor(CDatenSatz& editor, int kind, int listMode, const char* caption);

  SelectionListHost& m_host;

  EditedDocument& m_document;
  AddressSearchCommands& m_addresses;
  ProductSearchCommands& m_products;
  SearchFieldCommands& m_fields;
  DocumentTemplates& m_templates;
};

}  // namespace kalvo
