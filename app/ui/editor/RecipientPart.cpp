#include "app/ui/editor/RecipientPart.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "app/editor/EditorLayoutAndSelection.h"
#include "app/ui/controls/EditTexts.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/search/SelectionListRows.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Edits and the values they exchange with.
const EditText<RecipientValues> kEdits[] = {
    {idc::CustomerNumber, &RecipientValues::m_strCustomerNumber},
    {idc::Recipient1, &RecipientValues::m_strRecipient1},
    {idc::Town, &RecipientValues::m_strTown},
    {idc::Postcode, &RecipientValues::m_strPostcode},
    {idc::Street, &RecipientValues::m_strStreet},
    {idc::Recipient3, &RecipientValues::m_strRecipient3},
    {idc::Recipient2, &RecipientValues::m_strRecipient2},
    {idc::Mobile, &RecipientValues::m_strMobile},
    {idc::Email, &RecipientValues::m_strEmail},
};

}  // namespace

RecipientPart::RecipientPart(RecipientValues& values, QWidget* controls, QObject* parent)
    : QObject(parent), m_controls(controls), m_values(values) {}

QWidget* RecipientPart::Control(int id) const {
  return m_controls->findChild<QWidget*>(QString::number(id));
}

QComboBox* RecipientPart::CountryCombo() const {
  return qobject_cast<QComboBox*>(Control(idc::CountryCombo));
}

void RecipientPart::Exchange(bool fromControls) {
  ExchangeEditTexts(*m_controls, kEdits, m_values, fromControls);
}

AddressValues RecipientPart::TakeAddress(int row) {
  AddressValues a;
  if (row == -1)
    a = CurrentAddressValues();
  else if (row >= 0 && row < AddressResultCount())
    a = AddressResultRow(row);
  SelectRecord(1, row);

  RecipientValues& v = m_values;
  v.CurrentAddressId = int(LeadingInteger(a.KUNDENNR));
  v.m_strCustomerNumber = std::to_string(long(v.CurrentAddressId) + Config().ODBCKUNDENNRADDITION);
  v.m_strRecipient1 = a.NAME3;  // "z. Hd."
  v.m_strRecipient2 = a.NAME1;
  v.m_strRecipient3 = a.NAME2;
  v.m_strStreet = a.STRASSE;
  v.m_strTown = a.ORT;
  v.m_strEmail = a.EMAIL;
  v.m_strMobile = a.HANDY;
  v.m_strTitle = a.TITEL;
  v.m_strFirstName = a.VORNAME;
  v.m_strSurname = a.ZUNAME;
  v.m_strPersonalSalutation = a.PERSANREDE;
  v.m_strFax = a.FAX;
  v.m_astrVar = {a.VAR1, a.VAR2, a.VAR3, a.VAR4, a.VAR5};
  v.m_nAddressDate = AddressDate(a.DATUM);
  v.m_strPhone = a.TELEFON;
  v.addressReference = a.OPTIONAL;

  const int own = Config().EIGENERLAENDERCODE;
  int index = a.LAND.empty() ? -1 : FindCountry(a.LAND);
  PostcodeChoice postcode = PadPostcode(a.PLZ, a.LAND, index, own);
  if (a.LAND.empty()) index = FindCountry(postcode.countryLookup);
  v.m_strPostcode = postcode.postcode;
  if (index >= 0 && index < CountryCombo()->count()) CountryCombo()->setCurrentIndex(index);
  emit addressTaken(row);
  return a;
}

int RecipientPart::UpdateAddressRow(int row) {
  auto* list = qobject_cast<QTreeWidget*>(Control(idc::SelectionList));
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
  SetSelectionAcceptedState(2);
  item->setSelected(false);
  item->setSelected(true);
  SetSelectionAcceptedState(3);
  list->scrollToItem(item);
  list->viewport()->update();
  return count;
}

int RecipientPart::CountryCode() const {
  return CountryCodeOfBoxText(CountryCombo()->currentText().toStdString(),
                              Config().EIGENERLAENDERCODE);
}

void RecipientPart::FillCountryCombo() {
  QComboBox* combo = CountryCombo();
  combo->clear();
  for (const std::string& country : CountryList()) combo->addItem(QString::fromStdString(country));
  // A new recipient lives in the sender's own country unless the address says otherwise.
  combo->setCurrentIndex(FindCountry(std::to_string(Config().EIGENERLAENDERCODE)));
}

void RecipientPart::SetCaption(const std::string& customerNumber, bool withButtons) {
  auto* group = qobject_cast<QGroupBox*>(Control(idc::RecipientGroup));
  group->setTitle(QString("Empfänger (KuNr: %1)").arg(LeadingInteger(customerNumber)));
  if (!withButtons) return;
  for (int id : {idc::SearchAddressBlockButton, idc::SampleAddressesButton, idc::EditAddressButton,
                 idc::SaveAddressButton})
    Control(id)->show();
}

int RecipientPart::RemoveAddressRow(long addressId) {
  auto* list = qobject_cast<QTreeWidget*>(Control(idc::SelectionList));
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (LeadingInteger(list->topLevelItem(i)->text(0).toStdString()) == addressId) {
      delete list->takeTopLevelItem(i);
      return i;
    }
  }
  return 0;
}

void RecipientPart::Clear() {
  RecipientValues& v = m_values;
  for (std::string* s : {&v.m_strCustomerNumber, &v.m_strRecipient1, &v.m_strTown, &v.m_strPostcode,
                         &v.m_strStreet, &v.m_strRecipient3, &v.m_strRecipient2, &v.m_strEmail,
                         &v.m_strMobile, &v.m_strPhone, &v.addressReference})
    s->clear();
}

}  // namespace kalvo
