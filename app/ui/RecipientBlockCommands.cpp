/*
 * Connects the recipient block in the editor with the address table. Searching turns the typed
 * fields into a condition, unless the contact line starts with a customer number, which takes the
 * shorter way. Saving writes the block as a new record and then searches for its ID, so the stored
 * address appears in the list. Both read the block through BlockOf, after UpdateData(true) has
 * fetched the typed text.
 */
#include "app/ui/RecipientBlockCommands.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include "app/ui/AddressSearchCommands.h"
#include "app/ui/CKentoDlg.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "data/TypedRecipient.h"
#include "data/RecordWriter.h"
#include "data/SearchState.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Reads the stored values, not the controls, so callers run UpdateData(true) first. The first
// recipient line is the contact and the next two are the names. The VAT ID comes from the
// conditions, and the country code stays unset here.
RecipientBlockTexts BlockOf(CKentoDlg& dlg) {
  RecipientBlockTexts b;
  const RecipientValues& r = dlg.Recipient().Values();
  b.contact = r.m_strRecipient1;
  b.name1 = r.m_strRecipient2;
  b.name2 = r.m_strRecipient3;
  b.street = r.m_strStreet;
  b.postcode = r.m_strPostcode;
  b.town = r.m_strTown;
  b.vatId = dlg.Conditions().Values().m_strVatId;
  b.email = r.m_strEmail;
  b.mobile = r.m_strMobile;
  return b;
}

}  // namespace

void OnSearchAddressBlock(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  // A customer number in the contact line: what Enter in that line does, wherever the focus is.
  if (LeadingInteger(dlg.Recipient().Values().m_strRecipient1) != 0) {
    dlg.AddressSearch().SearchByCustomerNumber(ContactLineCustomerNumber(dlg.Recipient().Values().m_strRecipient1));
    return;
  }
  RecipientBlockTexts block = BlockOf(dlg);
  // The column type matters only for a typed postcode, so it is not asked for otherwise.
  bool numeric = !block.postcode.empty() && PostcodeColumnIsNumeric();
  std::optional<ProgramCondition> condition = RecipientSearchCondition(block, numeric);
  if (!condition) {
    ShowMessage("Bitte geben Sie den zu suchenden Text in den Empfängertextblock ein!");
    return;
  }
  SearchState().AddressSearchIdOnly = 0;
  dlg.AddressSearch().SearchWith(Config().ODBCID, dlg.Texts().m_strSearch, *condition);
}

void OnSaveAddress(CKentoDlg& dlg) {
  if (ShowMessage("Soll dieser Empfängertextblock wirklich gespeichert werden?",
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  dlg.UpdateData(true);
  RecipientBlockTexts block = BlockOf(dlg);
  // Only a saved record gets the country code; the search condition is built without it.
  block.countryCode = dlg.Recipient().CountryCode();
  ColumnValueLists record = ComposeRecipientRecord(block);
  // The ID from the save becomes the current address, and the search below reads it back from
  // there.
  dlg.Recipient().Set(&RecipientValues::CurrentAddressId, SaveAddressToDatabase(record.columns, record.values));
  SearchState().AddressSearchIdOnly = 0;
  dlg.AddressSearch().SearchWith(Config().ODBCKUNDENNUMMER, std::to_string(dlg.Recipient().Values().CurrentAddressId));
}

void RegisterRecipientBlockCommands() {
  CKentoDlg::RegisterCommand(cmd::SearchAddressBlock, OnSearchAddressBlock);
  CKentoDlg::RegisterCommand(idc::SaveAddressButton, OnSaveAddress);
}

}  // namespace kalvo
