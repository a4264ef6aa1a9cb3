/*
 * Carries out the recipient block's commands by moving text between the edits, the edited document
 * and the address search. Typed text reaches the document through m_exchange.Take(), so a handler
 * calls it before it reads the document, and a handler that changed values calls m_exchange.Show()
 * to bring them back into the edits. Searching and saving both start from the texts that BlockOf
 * gathers, and a saved address is then looked up by its new key so that the list shows it. The
 * search term, the search state and the stored search field are shared with the other search
 * commands, so what is set here stays in force after the handler returns.
 */
#include "app/ui/editor/RecipientCommands.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "app/editor/EditedDocument.h"
#include "app/editor/RecipientFill.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/controls/WindowTexts.h"
#include "app/ui/editor/ConditionsPart.h"
#include "app/ui/editor/RecipientPart.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/search/SearchFieldCommands.h"
#include "core/CommandIds.h"
#include "core/DateHelpers.h"
#include "core/DesktopHandOff.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/PhoneNumbers.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/RecordWriter.h"
#include "data/SavedQueries.h"
#include "data/SearchState.h"
#include "data/TypedRecipient.h"
#include "platform/Decimal.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {

std::span<const PartCommand<RecipientCommands>> RecipientCommands::Commands() {
  using R = RecipientCommands;
  static const PartCommand<R> kCommands[] = {
      {cmd::SearchAddressBlock, &R::OnSearchAddressBlock},
      {idc::SaveAddressButton, &R::OnSaveAddress},
      {idc::ResetRecipientButton, &R::OnResetAddressFields},
      {cmd::DialPhone, &R::OnDialPhone},
      {cmd::DialMobile, &R::OnDialMobile},
      {cmd::SaveAddressQuery, &R::OnSaveAddressQuery},
      {cmd::LoadAddressQuery, &R::OnLoadAddressQuery},
      {cmd::DeleteAddressQuery, &R::OnDeleteAddressQuery},
  };
  return kCommands;
}

namespace {

// The first recipient line is the contact and the next two are the name lines. The VAT id comes
// from the document's conditions, not from the recipient. The country code is not filled here,
// because it is held by the combo and not by these values; OnSaveAddress adds it.
RecipientBlockTexts BlockOf(const EditedDocument& document) {
  RecipientBlockTexts b;
  const RecipientValues& r = document.Recipient();
  b.contact = r.recipient1;
  b.name1 = r.recipient2;
  b.name2 = r.recipient3;
  b.street = r.street;
  b.postcode = r.postcode;
  b.town = r.town;
  b.vatId = document.Conditions().vatId;
  b.email = r.email;
  b.mobile = r.mobile;
  return b;
}

// A right click on "Suche!(F6)" loads a query.
class SearchButtonRightClick : public QObject {
 public:
  SearchButtonRightClick(RecipientCommands& commands, QObject* parent)
      : QObject(parent), m_commands(commands) {}
  // Returning true consumes the right press, so the button itself does not react to it. Other
  // events, left clicks among them, go on to the button.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
      m_commands.OnLoadAddressQuery();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  RecipientCommands& m_commands;
};

}  // namespace

void RecipientCommands::WireSearchButton() {
  // The button is the filter's parent and deletes it, so nothing here keeps the pointer. The
  // filter refers to this object, which therefore has to outlive the button's events.
  if (QWidget* button = m_controls.Control(idc::SearchButton))
    button->installEventFilter(new SearchButtonRightClick(*this, button));
}

void RecipientCommands::OnSearchAddressBlock() {
  m_exchange.Take();
  const std::string contact = m_document.Recipient().recipient1;
  // A customer number in the contact line: what Enter in that line does, wherever the focus is.
  if (LeadingInteger(contact) != 0) {
    // This path returns before the block is looked at, so names or a town typed below the number
    // do not narrow the search.
    m_addressSearch.SearchByCustomerNumber(ContactLineCustomerNumber(contact));
    return;
  }
  RecipientBlockTexts block = BlockOf(m_document);
  // The column's type matters just for a condition on the postcode, so it is not asked for when
  // the postcode is empty.
  bool numeric = !block.postcode.empty() && PostcodeColumnIsNumeric();
  // No condition means that the block gave nothing to search for; the message ends the command
  // before the search state is touched.
  std::optional<ProgramCondition> condition = RecipientSearchCondition(block, numeric);
  if (!condition) {
    ShowMessage("Bitte geben Sie den zu suchenden Text in den Empfängertextblock ein!");
    return;
  }
  SearchState().addressSearchIdOnly = 0;
  m_addressSearch.SearchWith(Config().ODBCID, m_texts.search, *condition);
}

void RecipientCommands::OnSaveAddress() {
  if (ShowMessage("Soll dieser Empfängertextblock wirklich gespeichert werden?",
                  MessageButtons::YesNo) != DialogResult::Yes)
    return;
  // The edits are taken after the question, so answering No leaves the document's values as they
  // were.
  m_exchange.Take();
  RecipientPart& recipient = m_recipient;
  RecipientBlockTexts block = BlockOf(m_document);
  block.countryCode = recipient.CountryCode();
  ColumnValueLists record = ComposeRecipientRecord(block);
  const RecordWrite saved = SaveAddressToDatabase(record.columns, record.values);
  ShowFailure(saved.failure);
  // The key from the write becomes the current address ID first, because the search below reads it
  // back from Values() to list the stored record.
  recipient.Set(&RecipientValues::currentAddressId, saved.key);
  SearchState().addressSearchIdOnly = 0;
  m_addressSearch.SearchWith(Config().ODBCKUNDENNUMMER,
                             std::to_string(recipient.Values().currentAddressId));
}

void RecipientCommands::OnResetAddressFields() {
  RecipientPart& recipient = m_recipient;
  m_texts.search.clear();
  // What the editor holds is no longer the stored document: it has no number until it is saved.
  m_document.ForgetStored();
  // The values are emptied before ShowRecipient, which builds the caption from the customer
  // number; the other way round the old number would stay in the caption.
  recipient.Clear();
  ShowRecipient();
  m_document.Conditions().vatId.clear();
  m_document.Conditions().reference.clear();
  int date, time;
  GetNowDateTime(date, time);
  m_document.Texts().date = FormatDateText(date, 0);
  // Clear() leaves the combo alone, so refilling it is what brings the choice back to the own
  // country.
  recipient.FillCountryCombo();
  m_controls.Control(idc::Recipient1)->setFocus();
  // The VAT id, the reference and the date changed after ShowRecipient had filled the edits, so
  // they need this second pass.
  m_exchange.Show();
}

void RecipientCommands::ShowRecipient() {
  m_recipient.SetCaption(m_recipient.Values().customerNumber, !m_layout.CompactLayout());
  m_exchange.Show();
}

void RecipientCommands::Dial(const std::string& number) {
  // An empty number or a single character is ignored without a message; "05" is the shortest kind
  // of text that goes on.
  if (number.size() <= 1) return;
  // The prepared form keeps its brackets for the status line and loses them for the address:
  // "(030)1234" would be shown as it is and handed over as "tel:0301234".
  std::string prepared = NormalizePhoneNumber(number, 0);
  m_status.Show(prepared + " Nummer wird gewählt");
  // The desktop's telephony takes a tel: address; the brackets are not part of it.
  std::string tel = "tel:" + ReplaceAll(ReplaceAll(prepared, "(", ""), ")", "");
  // A hand-off that fails has been told through the hook.
  static_cast<void>(
      OpenAddressWithDesktop(tel, "Es ist nicht möglich diese Nummer zu wählen!",
                             "Bitte richten Sie am Desktop ein Telefonieprogramm für tel:-Adressen "
                             "ein.",
                             TellByMessageBox()));
}

void RecipientCommands::OnDialPhone() {
  m_exchange.Take();
  // The phone has no entry in RecipientPart's table of edits, unlike the mobile number;
  // TakeAddress and Clear are where that part deals with it.
  Dial(m_document.Recipient().phone);
}

void RecipientCommands::OnDialMobile() {
  m_exchange.Take();
  // The mobile number has an edit, so after Take() a number just typed is the one dialled.
  Dial(m_document.Recipient().mobile);
}

void RecipientCommands::OnSaveAddressQuery() {
  // The term is saved from m_texts.search, which has to hold what is in the edit now.
  m_exchange.Take();
  std::string path = CurrentFileDialogs().ChooseQueryFile(m_controls.Window(), true,
                                                          Paths().sqlQueryFolder + "NeueAbfrage");
  if (!path.empty())
    ShowFailure(SaveAddressQuery(path, {Stored().addressSearchField, m_texts.search}).refusal);
  // This also runs after a cancelled choice or a refused save, so the command ends in the data
  // folder on each path.
  ChangeToDataFolder();
}

void RecipientCommands::OnLoadAddressQuery() {
  std::string path = CurrentFileDialogs().ChooseQueryFile(m_controls.Window(), false,
                                                          Paths().sqlQueryFolder + "..");
  if (!path.empty()) {
    const LoadedQuery loaded = LoadAddressQuery(path);
    ShowFailure(loaded.refusal);
    if (const std::optional<AddressQuery>& query = loaded.query) {
      // Take() has to come before the new term is set. Later it would overwrite the loaded term
      // with the edit's old text, and without it Show() would replace other unsaved typing with
      // older values.
      m_exchange.Take();
      // The field is set before the button is updated, since the button is to show the loaded
      // field. A query that could not be read changes neither field nor term.
      Stored().addressSearchField = query->field;
      m_searchFields.UpdateSearchFieldButton();
      m_texts.search = query->term;
      m_exchange.Show();
    }
  }
  ChangeToDataFolder();
}

void RecipientCommands::OnDeleteAddressQuery() {
  std::string path = CurrentFileDialogs().ChooseQueryFile(m_controls.Window(), false,
                                                          Paths().sqlQueryFolder + "..");
  // Declined or gone already needs no word; a file that could not go is still in the chooser.
  if (!path.empty()) static_cast<void>(DeleteAddressQuery(path));
  ChangeToDataFolder();
}

void RecipientCommands::TakeAddress(int row) {
  // The typing in the other edits is taken first, because Show() below writes the document's
  // values over them.
  m_exchange.Take();
  RecipientPart& recipient = m_recipient;
  // The part puts the recipient's own values in place; the returned address is still needed for
  // the VAT id, the reference and the contact line, which are not kept in the part.
  const AddressValues a = recipient.TakeAddress(row);
  ShowRecipient();
  m_document.Conditions().vatId = a.UID;
  m_document.Conditions().reference = a.OPTIONAL;
  m_status.NextColour();
  m_status.SetPlainText(ContactLine(a.TELEFON, a.HANDY, a.EMAIL, a.FAX));
  // ShowRecipient ran before the VAT id and the reference were set, so the edits are filled once
  // more.
  m_exchange.Show();
  // The VAT id and reference of this address, not the previous one's.
  m_conditions.ShowLine(m_document.Type());
}

}  // namespace kalvo
