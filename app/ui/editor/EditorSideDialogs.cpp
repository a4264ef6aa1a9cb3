/*
 * Runs three commands that work beside the editor's own fields: the conditions dialog, the export
 * of marked addresses and the salutation dialog. Each calls m_exchange.Take() before it reads the
 * document's values, so that typed edits count. The conditions dialog writes its result back to
 * the document, to the shared document values and to the stored defaults. The export passes
 * several addresses through the editor's recipient and then puts the former one back, while the
 * salutation dialog is given a copy of the values.
 */
#include "app/ui/editor/EditorSideDialogs.h"

#include <unistd.h>

#include <QComboBox>
#include <QTreeWidget>

#include "app/editor/AddressExport.h"
#include "app/editor/DocumentFields.h"
#include "app/editor/DocumentTypeLayout.h"
#include "app/editor/EditedDocument.h"
#include "app/editor/EditorLayoutAndSelection.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/editor/CKonditionen.h"
#include "app/ui/editor/ConditionsPart.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/editor/RecipientPart.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"
#include "platform/Files.h"
#include "settings/ui/CPers.h"
#include "settings/ui/FileDialogs.h"

namespace kalvo {

// The span points into a static table, so it stays valid after the return. A further command needs
// a line there to be reached through it.
std::span<const PartCommand<EditorSideDialogs>> EditorSideDialogs::Commands() {
  using E = EditorSideDialogs;
  static const PartCommand<E> kCommands[] = {
      {idc::ConditionsButton, &E::OnConditions},
      {cmd::ExportAddressesCsv, &E::OnExportAddressesCsv},
      {cmd::Salutation, &E::OnSalutation},
  };
  return kCommands;
}

void EditorSideDialogs::OnConditions() {
  const int type = m_document.Type();
  if (IsElectronicMessageType(type)) {
    ShowMessage("Bei diesem Dokumententyp sind keine Konditionen und Optionen einstellbar!");
    return;
  }
  m_exchange.Take();
  ConditionValues& conditions = m_document.Conditions();
  // Values from 7700 up are brought down by 7700, so 7703 becomes 3 and 7777 becomes 77. 77 in
  // turn stands for the stored default method, which is why that check comes second. Both changes
  // go into the document itself and remain when the dialog is cancelled.
  if (conditions.paymentMethod > 7699) conditions.paymentMethod -= 7700;
  if (conditions.paymentMethod == 77)
    conditions.paymentMethod = int(LeadingInteger(Stored().defaultPaymentMethod));
  // The dialog's values are gathered in a copy; the document's conditions are replaced in one go
  // after an OK.
  ConditionValues c = conditions;
  CKonditionen dlg(m_controls.Window());
  dlg.m_documentType = type;
  // The dialog counts the lines per item row from 0: 1 is passed as 0, and the 1 is added again on
  // the way back.
  dlg.m_itemRowLines = c.itemRowLines - 1;
  dlg.m_discount = c.discountPercent;
  dlg.m_skonto = c.skontoPercent;
  dlg.m_vatId = c.vatId;
  dlg.m_reference = c.reference;
  dlg.m_validity = c.validity;
  dlg.m_paymentMethod = c.paymentMethod;
  dlg.m_paymentTerm = c.paymentTerm;
  dlg.m_dispatchWay = c.dispatchWay;
  dlg.m_clerk = c.clerk;
  dlg.m_grossMode = DocValues().grossMode;
  dlg.m_dunningStage = State().manualDunningStage;
  const ReferredDocument& opened = m_document.Referred();
  if (opened.number != 0)
    dlg.m_lastDocumentLabel = GetDocumentNumberLabel(opened.type, opened.number);
  if (dlg.exec() != QDialog::Accepted) return;

  State().manualDunningStage = dlg.m_dunningStage;
  if (type == kManualDunning)
    m_controls.ControlAs<CColorStaticST>(idc::DocumentTitle)
        ->setText(QString::fromStdString(ManualDunningTitle(dlg.m_dunningStage)));
  c.discountPercent = dlg.m_discount;
  c.skontoPercent = dlg.m_skonto;
  c.vatId = dlg.m_vatId;
  c.reference = dlg.m_reference;
  c.validity = dlg.m_validity;
  c.paymentMethod = dlg.m_paymentMethod;
  c.paymentTerm = dlg.m_paymentTerm;
  c.dispatchWay = dlg.m_dispatchWay;
  c.clerk = dlg.m_clerk;
  c.itemRowLines = dlg.m_itemRowLines + 1;
  c.discountPercent = ReplaceAll(c.discountPercent, ",", ".");
  c.skontoPercent = ReplaceAll(c.skontoPercent, ",", ".");
  conditions = c;
  DocValues().grossMode = dlg.m_grossMode;

  // The choices become the defaults of the next documents.
  StoredValues& v = Stored();
  v.defaultDiscountText = c.discountPercent;
  v.defaultSkontoText = c.skontoPercent;
  v.defaultPaymentMethod = std::to_string(c.paymentMethod);
  // Of the payment term and validity texts just the leading number becomes the default: a term of
  // 14 Tage is stored as 14. The document keeps the full text.
  v.defaultPaymentTermText = std::to_string(LeadingInteger(c.paymentTerm));
  v.defaultValidityDays = int(LeadingInteger(c.validity));
  v.defaultDispatchWay = c.dispatchWay;
  StoreValueString(kValueDefaultDiscount, v.defaultDiscountText, TellByMessageBox());
  StoreValueString(kValueDefaultSkonto, v.defaultSkontoText, TellByMessageBox());
  StoreValueString(kValueDefaultPaymentMethod, v.defaultPaymentMethod, TellByMessageBox());
  StoreValueInt(kValueGrossMode, DocValues().grossMode, TellByMessageBox());
  StoreValueString(kValueDefaultPaymentTerm, v.defaultPaymentTermText, TellByMessageBox());
  StoreValueInt(kValueDefaultValidityDays, v.defaultValidityDays, TellByMessageBox());
  StoreValueInt(kValueDefaultDispatchWay, v.defaultDispatchWay, TellByMessageBox());
  StoreValueInt(kValueItemRowLines, c.itemRowLines, TellByMessageBox());
  // The item row lines and the gross mode also live in DocValues, where BuildDocumentRecord reads
  // the gross mode for NUM2.
  DocValues().itemRowLines = c.itemRowLines;
  // Comes after the conditions and the gross mode are in place, so the totals are worked out with
  // the new values; Show then brings the document's values to the fields.
  m_view.OnCalculateTotals();
  m_conditions.ShowLine(type);
  m_exchange.Show();
}

namespace {

// The recipient block and what goes with it, kept while the export takes other addresses.
struct RecipientSnapshot {
  RecipientValues values;
  std::string vatId, reference, status;
  int country = -1;
};

// The rows of the selection list the user marked, top first.
std::vector<int> MarkedRows(const QTreeWidget& list) {
  std::vector<int> marked;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (list.topLevelItem(i)->isSelected()) marked.push_back(i);
  return marked;
}

RecipientSnapshot Snapshot(const StatusDisplay& status, const RecipientPart& recipient,
                           const EditedDocument& document) {
  // The values are given by position and must follow the order of the members in
  // RecipientSnapshot.
  return {document.Recipient(), document.Conditions().vatId, document.Conditions().reference,
          status.Text(), recipient.CountryCombo()->currentIndex()};
}

std::string CountryName(const RecipientPart& recipient) {
  int own = Config().EIGENERLAENDERCODE;
  return CountryNameOfEntry(recipient.CountryCombo()->currentText().toStdString(), own, own);
}

AddressExportFields ExportFields(const RecipientPart& d, const EditedDocument& document) {
  // The record's columns, as the document would be stored.
  DocumentRecord n;
  RecipientIntoRecord(document.Recipient(), n);
  // Filled by position: the order has to match the members of AddressExportFields. The entries are
  // strings, so two swapped ones would compile and land in the wrong columns.
  return {n.NAME1,
          n.NAME2,
          n.NAME3,
          n.STRASSE,
          CountryName(d),
          std::to_string(d.CountryCode()),
          n.PLZ,
          n.ORT,
          document.Conditions().reference,
          n.TELEFON,
          n.HANDY,
          n.EMAIL,
          n.TITEL,
          n.VORNAME,
          n.ZUNAME,
          n.PERSANREDE,
          document.Recipient().customerNumber,
          n.VAR1,
          n.VAR2,
          n.VAR3,
          n.VAR4,
          n.VAR5};
}

// CPers over the preview of the recipient in the editor; its result (1 OK, 2 cancelled, -2 show
// again).
int RunSalutationDialog(QWidget* parent, const SalutationPreview& p) {
  CPers dialog(parent, MultiUserOperation());
  // Each number is the key under which m_preview takes a text. The pointers refer to p, and the
  // texts are copied before exec, so p has to live no longer than this call.
  const std::pair<int, const std::string*> preview[] = {
      {1305, &p.personalSalutation}, {1014, &p.name3},      {1015, &p.name1},
      {1016, &p.name2},              {1017, &p.street},     {1019, &p.town},
      {1018, &p.postcode},           {1020, &p.countryName}, {1028, &p.title},
      {1029, &p.firstName},          {1030, &p.surname},    {1021, &p.phone},
      {1022, &p.mobile},             {1023, &p.email},      {1024, &p.reference},
      {1025, &p.selectionDateText},  {1032, &p.selectionMonthName}, {1031, &p.vatId},
      {1026, &p.customerNumber},     {1027, &p.documentNumber}, {1033, &p.typeName}};
  for (const auto& [id, text] : preview) dialog.m_preview[id] = *text;
  return dialog.exec();
}

}  // namespace

void EditorSideDialogs::OnExportAddressesCsv() {
  m_exchange.Take();
  std::string target = Paths().sqlQueryFolder + "Adressen";
  const std::vector<int> marked =
      MarkedRows(*m_controls.ControlAs<QTreeWidget>(idc::SelectionList));
  if (marked.empty()) {
    ShowMessage("Es wurden keine Adressen selektiert!");
    return;
  }
  std::optional<std::string> chosen =
      CurrentFileDialogs().AskAddressExportFile(m_controls.Window(), target + ".csv");
  // Done before the cancel check, so the change to the data folder happens whichever way the file
  // dialog ends.
  ChangeToDataFolder();
  // Cancelling writes nothing: the last export stays as it was.
  if (!chosen) return;
  if (FileNamePart(*chosen).size() < 4) {
    ShowMessage("Bitte geben Sie mehr als 3 Zeichen ein!");
    return;
  }
  target = *chosen;

  std::vector<std::string> lines = {kAddressExportHeader};
  // With one row marked, the recipient already in the editor is exported, without TakeAddress.
  // From two rows on, each is put into the editor in turn, top first, and read from there in the
  // same way.
  if (marked.size() >= 2) {
    RecipientSnapshot before = Snapshot(m_status, m_recipient, m_document);
    for (int row : marked) {
      m_recipientActions.TakeAddress(row);
      lines.push_back(AddressExportLine(ExportFields(m_recipient, m_document)));
    }
    // The document being edited keeps its recipient.
    m_document.Recipient() = before.values;
    m_document.Conditions().vatId = before.vatId;
    m_document.Conditions().reference = before.reference;
    m_recipient.CountryCombo()->setCurrentIndex(before.country);
    m_status.SetPlainText(before.status);
    // Comes after the values are back, or the last exported address would be shown as the
    // recipient.
    m_recipientActions.ShowRecipient();
  } else {
    lines.push_back(AddressExportLine(ExportFields(m_recipient, m_document)));
  }
  std::string content;
  for (const std::string& l : lines) content += l + "\r\n";
  ::unlink(target.c_str());
  // AppendToFile adds to an existing file, so the target is removed first; otherwise the new
  // export would follow the old one. The text is turned from UTF-8 into code page 1252, and if
  // writing fails no success message appears.
  if (!AppendToFile(target, Utf8ToCp1252(content))) return;
  m_status.Show("Die markierten Adressdaten wurden exportiert.");
}

void EditorSideDialogs::OnSalutation() {
  m_exchange.Take();
  SalutationPreview p;
  const RecipientValues& r = m_document.Recipient();
  const ConditionValues& c = m_document.Conditions();
  p.documentNumber = m_document.Number() ? std::to_string(m_document.Number()) : std::string();
  p.customerNumber = r.customerNumber;
  p.title = r.title;
  p.firstName = r.firstName;
  p.surname = r.surname;
  DocumentRecord names;
  RecipientIntoRecord(r, names);
  p.name1 = names.NAME1;
  p.name2 = names.NAME2;
  p.name3 = names.NAME3;
  p.countryName = CountryName(m_recipient);
  p.reference = c.reference;
  p.town = r.town;
  p.postcode = r.postcode;
  // A zero date counts as none: both the date and the month name stay empty.
  p.selectionDateText = r.addressDate ? FormatDateText(r.addressDate, 0) : std::string();
  p.selectionMonthName = r.addressDate ? GetMonthName(r.addressDate) : std::string();
  p.typeName = GetDocumentTypeName(m_document.Type());
  p.street = r.street;
  p.phone = r.phone;
  p.mobile = r.mobile;
  p.email = r.email;
  p.vatId = c.vatId;
  p.personalSalutation = r.personalSalutation;
  // -2 asks for the dialog again, and each turn builds a new one from the same p. OK and cancel
  // both end the loop, and nothing is copied back here.
  while (RunSalutationDialog(m_controls.Window(), p) == -2) {
  }
}

}  // namespace kalvo
