/*
 * Keeps the recipient block's controls, the edited document's recipient values and the address
 * rows in the selection list in step. The values belong to the document and are changed through a
 * reference, so a change here is a change of the document at once, while the edits follow when
 * Exchange(false) runs. An address is taken into the values and the combo first and then announced
 * by a signal. Rewriting a list row also updates the result row behind it and selects the row
 * again, which sends it through the list's change handling.
 */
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
    {idc::CustomerNumber, &RecipientValues::customerNumber},
    {idc::Recipient1, &RecipientValues::recipient1},
    {idc::Town, &RecipientValues::town},
    {idc::Postcode, &RecipientValues::postcode},
    {idc::Street, &RecipientValues::street},
    {idc::Recipient3, &RecipientValues::recipient3},
    {idc::Recipient2, &RecipientValues::recipient2},
    {idc::Mobile, &RecipientValues::mobile},
    {idc::Email, &RecipientValues::email},
};

}  // namespace

RecipientPart::RecipientPart(RecipientValues& values, QWidget* controls, QObject* parent)
    : QObject(parent), m_controls(controls), m_values(values) {}

// A control's object name is its id in decimal digits, so id 1005 is found as "1005". The result
// is null when no child has that name.
QWidget* RecipientPart::Control(int id) const {
  return m_controls->findChild<QWidget*>(QString::number(id));
}

QComboBox* RecipientPart::CountryCombo() const {
  return qobject_cast<QComboBox*>(Control(idc::CountryCombo));
}

// One table serves both directions, so an edit added to kEdits is both read and filled.
void RecipientPart::Exchange(bool fromControls) {
  ExchangeEditTexts(*m_controls, kEdits, m_values, fromControls);
}

AddressValues RecipientPart::TakeAddress(int row) {
  const TakenAddress taken = TakeAddressInto(m_values, row);
  const int index = taken.countryIndex;
  // The combo is filled in the order of CountryList(), so a country's index is its place in the
  // combo. A negative index, or one past the entries, leaves the present choice.
  if (index >= 0 && index < CountryCombo()->count()) CountryCombo()->setCurrentIndex(index);
  // Sent last, so that a directly connected receiver finds the new values and country in place.
  emit addressTaken(row);
  return taken.address;
}

int RecipientPart::UpdateAddressRow(int row) {
  auto* list = qobject_cast<QTreeWidget*>(Control(idc::SelectionList));
  int count = list->topLevelItemCount();
  if (row < 0 || row >= count) return count;
  AddressValues a = CurrentAddressValues();
  // The order is that of the list's columns, with the customer number in column 0, where rows are
  // looked up by number. The loop below counts to 10 and has to change with this table.
  const std::string* columns[] = {&a.KUNDENNR, &a.NAME3, &a.NAME1, &a.NAME2, &a.STRASSE,
                                  &a.PLZ,      &a.ORT,   &a.EMAIL, &a.HANDY, &a.OPTIONAL};
  QTreeWidgetItem* item = list->topLevelItem(row);
  for (int c = 0; c < 10; ++c) item->setText(c, QString::fromStdString(*columns[c]));
  // A sorted list keeps its rows' places in the result lists as item data.
  int resultRow = SelectionListItemRow(item);
  // A row without item data stands at its original place, so the view row is the result row too.
  if (resultRow < 0) resultRow = row;
  if (resultRow < AddressResultCount()) {
    // The stored row is read first and changed in part, so fields that the list does not show keep
    // their values, apart from INFO, which is emptied.
    AddressValues stored = AddressResultRow(resultRow);
    stored.KUNDENNR = a.KUNDENNR, stored.NAME3 = a.NAME3, stored.NAME1 = a.NAME1;
    stored.NAME2 = a.NAME2, stored.STRASSE = a.STRASSE, stored.PLZ = a.PLZ, stored.ORT = a.ORT;
    stored.EMAIL = a.EMAIL, stored.HANDY = a.HANDY, stored.OPTIONAL = a.OPTIONAL;
    stored.INFO.clear();
    ReplaceAddressResultRow(resultRow, stored);
  }
  // Reselecting lets the list's change handler take the row again.
  SetSelectionAcceptedState(2);
  // The list's watcher reacts to rows that were not selected before, so the row must be deselected
  // first. State 2 makes it accept the row even if it is not the current item; state 3 ends that.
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
  // Emptied first, so that filling again, as the reset does, gives no double entries.
  combo->clear();
  for (const std::string& country : CountryList()) combo->addItem(QString::fromStdString(country));
  // A new recipient lives in the sender's own country unless the address says otherwise.
  combo->setCurrentIndex(FindCountry(std::to_string(Config().EIGENERLAENDERCODE)));
}

void RecipientPart::SetCaption(const std::string& customerNumber, bool withButtons) {
  auto* group = qobject_cast<QGroupBox*>(Control(idc::RecipientGroup));
  group->setTitle(QString("Empfänger (KuNr: %1)").arg(LeadingInteger(customerNumber)));
  // Without the flag the buttons stay as they are; they are not hidden.
  if (!withButtons) return;
  for (int id : {idc::SearchAddressBlockButton, idc::SampleAddressesButton, idc::EditAddressButton,
                 idc::SaveAddressButton})
    Control(id)->show();
}

int RecipientPart::RemoveAddressRow(long addressId) {
  auto* list = qobject_cast<QTreeWidget*>(Control(idc::SelectionList));
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    if (LeadingInteger(list->topLevelItem(i)->text(0).toStdString()) == addressId) {
      // takeTopLevelItem hands the item over to the caller, which has to delete it. Returning at
      // once also ends the loop before the shifted rows matter.
      delete list->takeTopLevelItem(i);
      return i;
    }
  }
  return 0;
}

void RecipientPart::Clear() {
  // The current address ID and the combo are not among the texts emptied here.
  RecipientValues& v = m_values;
  for (std::string* s :
       {&v.customerNumber, &v.recipient1, &v.town, &v.postcode, &v.street, &v.recipient3,
        &v.recipient2, &v.email, &v.mobile, &v.phone, &v.addressReference})
    s->clear();
}

}  // namespace kalvo
