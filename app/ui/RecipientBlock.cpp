// The recipient block filled from an address, and an edited address written back into its row
// of the selection list.
#include <QComboBox>
#include <QTreeWidget>

#include "app/editor/RecipientFill.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/EditorHooks.h"
#include "app/ui/SelectionListRows.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"
#include "platform/Decimal.h"

namespace kalvo {

void CKentoDlg::TakeAddress(int row) {
  UpdateData(true);
  AddressValues a;
  if (row == -1)
    a = CurrentAddressValues();
  else if (row >= 0 && row < AddressResultCount())
    a = AddressResultRow(row);
  EditorHooks().selectRecord(1, row);

  CurrentAddressId = int(LeadingInteger(a.KUNDENNR));
  m_strCustomerNumber = std::to_string(long(CurrentAddressId) + Config().ODBCKUNDENNRADDITION);
  SetRecipientCaption(m_strCustomerNumber);

  m_strRecipient1 = a.NAME3;  // "z. Hd."
  m_strRecipient2 = a.NAME1;
  m_strRecipient3 = a.NAME2;
  m_strStreet = a.STRASSE;
  m_strTown = a.ORT;
  m_strEmail = a.EMAIL;
  m_strMobile = a.HANDY;
  m_strTitle = a.TITEL;
  m_strFirstName = a.VORNAME;
  m_strSurname = a.ZUNAME;
  m_strPersonalSalutation = a.PERSANREDE;
  m_strVatId = a.UID;
  m_strReference = a.OPTIONAL;
  m_strFax = a.FAX;
  m_astrVar = {a.VAR1, a.VAR2, a.VAR3, a.VAR4, a.VAR5};
  m_nAddressDate = AddressDate(a.DATUM);
  m_strPhone.clear();

  const int own = Config().EIGENERLAENDERCODE;
  int index = a.LAND.empty() ? -1 : FindCountry(a.LAND);
  PostcodeChoice postcode = PadPostcode(a.PLZ, a.LAND, index, own);
  if (a.LAND.empty()) index = FindCountry(postcode.countryLookup);
  m_strPostcode = postcode.postcode;
  if (index >= 0 && index < CountryCombo()->count()) CountryCombo()->setCurrentIndex(index);

  m_strPhone = a.TELEFON;
  std::string contact = ContactLine(a.TELEFON, a.HANDY, a.EMAIL, a.FAX);
  StatusLine()->SetBkColor(long(NextListRowColour()));
  StatusLine()->setText(QString::fromStdString(contact));
  UpdateData(false);
  // The VAT id and reference of this address, not the previous one's.
  UpdateConditionsLine();
}

int CKentoDlg::UpdateAddressRow(int row) {
  QTreeWidget* list = SelectionList();
  int count = list->topLevelItemCount();
  if (row < 0 || row >= count) return count;
  AddressValues a = CurrentAddressValues();
  const std::string* columns[] = {&a.KUNDENNR, &a.NAME3, &a.NAME1, &a.NAME2, &a.STRASSE,
                                  &a.PLZ,      &a.ORT,   &a.EMAIL, &a.HANDY, &a.OPTIONAL};
  QTreeWidgetItem* item = list->topLevelItem(row);
  for (int c = 0; c < 10; ++c) item->setText(c, QString::fromStdString(*columns[c]));
  // A sorted list keeps its rows' places in the result lists as item data.
  int resultRow = SelectionListItemRow(item);
  if (resultRow < 0) resultRow = row;
  if (resultRow < AddressResultCount()) {
    AddressValues stored = AddressResultRow(resultRow);
    stored.KUNDENNR = a.KUNDENNR, stored.NAME3 = a.NAME3, stored.NAME1 = a.NAME1;
    stored.NAME2 = a.NAME2, stored.STRASSE = a.STRASSE, stored.PLZ = a.PLZ, stored.ORT = a.ORT;
    stored.EMAIL = a.EMAIL, stored.HANDY = a.HANDY, stored.OPTIONAL = a.OPTIONAL;
    stored.INFO.clear();
    ReplaceAddressResultRow(resultRow, stored);
  }
  // Reselecting lets the list's change handler take the row again.
  EditorHooks().setSelectionAcceptedState(2);
  item->setSelected(false);
  item->setSelected(true);
  EditorHooks().setSelectionAcceptedState(3);
  list->scrollToItem(item);
  list->viewport()->update();
  return count;
}

int CKentoDlg::GetCountryCode() {
  return CountryCodeOfBoxText(CountryCombo()->currentText().toStdString(), Config().EIGENERLAENDERCODE);
}

}  // namespace kalvo
