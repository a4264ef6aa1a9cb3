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
class ConditionsPart;
class EditExchange;
class EditedDocument;
class RecipientPart;
class SearchFieldCommands;
class StatusDisplay;
class WindowControls;
class WindowLayout;
struct WindowTexts;

class RecipientCommands {
 public:
  // texts: the window's search term, which the address searches and queries use.
  RecipientCommands(const WindowControls& controls, const StatusDisplay& status,
                    const EditExchange& exchange, const WindowLayout& layout, WindowTexts& texts,
                    RecipientPart& recipient, ConditionsPart& conditions, EditedDocument& document,
                    AddressSearchCommands& addressSearch, SearchFieldCommands& searchFields)
      : m_controls(controls),
        m_status(status),
        m_exchange(exchange),
        m_layout(layout),
        m_texts(texts),
        m_recipient(recipient),
        m_conditions(conditions),
        m_document(document),
        m_addressSearch(addressSearch),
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
  // The block's caption names the recipient's customer number; the edits show the values.
  void ShowRecipient();

 private:
  void Dial(const std::string& number);

  const WindowControls& m_controls;
  const StatusDisplay& m_status;
  const EditExchange& m_exchange;
  const WindowLayout& m_layout;
  WindowTexts& m_texts;
  RecipientPart& m_recipient;
  ConditionsPart& m_conditions;
  EditedDocument& m_document;
  AddressSearchCommands& m_addressSearch;
  SearchFieldCommands& m_searchFields;
};

}  // namespace kalvo
