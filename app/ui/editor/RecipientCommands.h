#pragma once
// The recipient block's commands: Ctrl+Y searches what is typed in it, Ctrl+I stores it as a
// new address and lists it, the reset empties it, the phone and mobile numbers are dialled, and
// address queries (search field and term) are saved, loaded (also by a right click on the
// search button) and deleted. The reset starts a new document for a new recipient.
#include <span>
#include <string>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class AddressSearchCommands;
class EditedDocument;
class RecipientCommandHost;
class SearchFieldCommands;

class RecipientCommands {
 public:
  RecipientCommands(RecipientCommandHost& host, EditedDocument& document,
                    AddressSearchCommands& addressSearch, SearchFieldCommands& searchFields)
      : m_host(host), m_document(document), m_addressSearch(addressSearch),
        m_searchFields(searchFields) {}
  static std::span<const PartCommand<RecipientCommands>> Commands();
  // The search button's right click.
  void WireSearchButton();

  void OnSearchAddressBlock();
  void OnSaveAddress();
  void OnResetAddressFields();
  void OnDialPhone();
  void OnDialMobile();
  void OnSaveAddressQuery();
  // Sets the search field and the term; the search is not started.
  void OnLoadAddressQuery();
  void OnDeleteAddressQuery();
  // An address into the block (row of the address results, -1 the current address) with the
  // VAT id, reference and contact line that come with it.
  void TakeAddress(int row);

 private:
  void Dial(const std::string& number);

  RecipientCommandHost& m_host;
  EditedDocument& m_document;
  AddressSearchCommands& m_addressSearch;
  SearchFieldCommands& m_searchFields;
};

}  // namespace kalvo
