#pragma once
// What a click, a double click, the Space key and a column-header click do in the selection list
// in each of its modes, and the record editor that a double click, the two picture buttons and
// the record commands open, with the list and the current address brought up to date after it.
// The recipient block takes an address by its signal.
#include <QObject>
#include <span>

#include "app/editor/EditedDocument.h"
#include "app/ui/controls/PartCommand.h"

class QTreeWidget;

namespace kalvo {

class AddressSearchCommands;
class CDatenSatz;
class DocumentTemplates;
class EditExchange;
class ProductSearchCommands;
class RecipientPart;
class SearchFieldCommands;
class WindowControls;
class WindowLayout;

class SelectionListCommands : public QObject {
  Q_OBJECT
 public:
  // layout: the room of the screen the record editor is fitted to.
  SelectionListCommands(const WindowControls& controls, const EditExchange& exchange,
                        const WindowLayout& layout, RecipientPart& recipient,
                        EditedDocument& document, AddressSearchCommands& addresses,
                        ProductSearchCommands& products, SearchFieldCommands& fields,
                        DocumentTemplates& templates)
      : m_controls(controls),
        m_exchange(exchange),
        m_layout(layout),
        m_recipient(recipient),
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

 signals:
  // An address into the recipient block: row r of the address results, -1 the current address.
  void addressChosen(int row);

 private:
  void OpenCustomerTemplate();
  bool RunRecordEditor(CDatenSatz& editor, int kind, int listMode, const char* caption);
  QTreeWidget* SelectionList() const;

  const WindowControls& m_controls;
  const EditExchange& m_exchange;
  const WindowLayout& m_layout;
  RecipientPart& m_recipient;
  EditedDocument& m_document;
  AddressSearchCommands& m_addresses;
  ProductSearchCommands& m_products;
  SearchFieldCommands& m_fields;
  DocumentTemplates& m_templates;
};

}  // namespace kalvo
