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
  if (conditions.m_nPaymentMethod > 7699) conditions.m_nPaymentMethod -= 7700;
  if (conditions.m_nPaymentMethod == 77)
    conditions.m_nPaymentMethod = int(LeadingInteger(Stored().DefaultPaymentMethod));
  ConditionValues c = conditions;
  CKonditionen dlg(m_controls.Window());
  dlg.m_nDocumentType = type;
  dlg.m_nItemRowLines = c.m_nItemRowLines - 1;
  dlg.m_strDiscount = c.m_strDiscountPercent;
  dlg.m_strSkonto = c.m_strSkontoPercent;
  dlg.m_strVatId = c.m_strVatId;
  dlg.m_strReference = c.m_strReference;
  dlg.m_strValidity = c.m_strValidity;
  dlg.m_nPaymentMethod = c.m_nPaymentMethod;
  dlg.m_strPaymentTerm = c.m_strPaymentTerm;
  dlg.m_nDispatchWay = c.m_nDispatchWay;
  dlg.m_strClerk = c.m_strClerk;
  dlg.m_bGrossMode = DocValues().GrossMode;
  dlg.m_nDunningStage = State().ManualDunningStage;
  const ReferredDocument& opened = m_document.Referred();
  if (opened.number != 0)
    dlg.m_strLastDocumentLabel = GetDocumentNumberLabel(opened.type, opened.number);
  if (dlg.exec() != QDialog::Accepted) return;

  State().ManualDunningStage = dlg.m_nDunningStage;
  if (type == kManualDunning)
    m_controls.ControlAs<CColorStaticST>(idc::DocumentTitle)
        ->setText(QString::fromStdString(ManualDunningTitle(dlg.m_nDunningStage)));
  c.m_strDiscountPercent = dlg.m_strDiscount;
  c.m_strSkontoPercent = dlg.m_strSkonto;
  c.m_strVatId = dlg.m_strVatId;
  c.m_strReference = dlg.m_strReference;
  c.m_strValidity = dlg.m_strValidity;
  c.m_nPaymentMethod = dlg.m_nPaymentMethod;
  c.m_strPaymentTerm = dlg.m_strPaymentTerm;
  c.m_nDispatchWay = dlg.m_nDispatchWay;
  c.m_strClerk = dlg.m_strClerk;
  c.m_nItemRowLines = dlg.m_nItemRowLines + 1;
  c.m_strDiscountPercent = ReplaceAll(c.m_strDiscountPercent, ",", ".");
  c.m_strSkontoPercent = ReplaceAll(c.m_strSkontoPercent, ",", ".");
  conditions = c;
  DocValues().GrossMode = dlg.m_bGrossMode;

  // The choices become the defaults of the next documents.
  StoredValues& v = Stored();
  v.DefaultDiscountText = c.m_strDiscountPercent;
  v.DefaultSkontoText = c.m_strSkontoPercent;
  v.DefaultPaymentMethod = std::to_string(c.m_nPaymentMethod);
  v.DefaultPaymentTermText = std::to_string(LeadingInteger(c.m_strPaymentTerm));
  v.DefaultValidityDays = int(LeadingInteger(c.m_strValidity));
  v.DefaultDispatchWay = c.m_nDispatchWay;
  StoreValueString(kValueDefaultDiscount, v.DefaultDiscountText, TellByMessageBox());
  StoreValueString(kValueDefaultSkonto, v.DefaultSkontoText, TellByMessageBox());
  StoreValueString(kValueDefaultPaymentMethod, v.DefaultPaymentMethod, TellByMessageBox());
  StoreValueInt(kValueGrossMode, DocValues().GrossMode, TellByMessageBox());
  StoreValueString(kValueDefaultPaymentTerm, v.DefaultPaymentTermText, TellByMessageBox());
  StoreValueInt(kValueDefaultValidityDays, v.DefaultValidityDays, TellByMessageBox());
  StoreValueInt(kValueDefaultDispatchWay, v.DefaultDispatchWay, TellByMessageBox());
  StoreValueInt(kValueItemRowLines, c.m_nItemRowLines, TellByMessageBox());
  DocValues().ItemRowLines = c.m_nItemRowLines;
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
  return {document.Recipient(), document.Conditions().m_strVatId,
          document.Conditions().m_strReference, status.Text(),
          recipient.CountryCombo()->currentIndex()};
}

std::string CountryName(const RecipientPart& recipient) {
  int own = Config().EIGENERLAENDERCODE;
  return CountryNameOfEntry(recipient.CountryCombo()->currentText().toStdString(), own, own);
}

AddressExportFields ExportFields(const RecipientPart& d, const EditedDocument& document) {
  // The record's columns, as the document would be stored.
  DocumentRecord n;
  RecipientIntoRecord(document.Recipient(), n);
  return {n.NAME1,
          n.NAME2,
          n.NAME3,
          n.STRASSE,
          CountryName(d),
          std::to_string(d.CountryCode()),
          n.PLZ,
          n.ORT,
          document.Conditions().m_strReference,
          n.TELEFON,
          n.HANDY,
          n.EMAIL,
          n.TITEL,
          n.VORNAME,
          n.ZUNAME,
          n.PERSANREDE,
          document.Recipient().m_strCustomerNumber,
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
  const std::pair<int, const std::string*> preview[] = {
      {1305, &p.personalSalutation}, {1014, &p.name3},      {1015, &p.name1},
      {1016, &p.name2},              {1017, &p.street},     {1019, &p.town},
      {1018, &p.postcode},           {1020, &p.countryName}, {1028, &p.title},
      {1029, &p.firstName},          {1030, &p.surname},    {1021, &p.phone},
      {1022, &p.mobile},             {1023, &p.email},      {1024, &p.reference},
      {1025, &p.selectionDateText},  {1032, &p.selectionMonthName}, {1031, &p.vatId},
      {1026, &p.customerNumber},     {1027, &p.documentNumber}, {1033, &p.typeName}};
  for (const auto& [id, text] : preview) dialog.m_Preview[id] = *text;
  return dialog.exec();
}

}  // namespace

void EditorSideDialogs::OnExportAddressesCsv() {
  m_exchange.Take();
  std::string target = Paths().SqlQueryFolder + "Adressen";
  const std::vector<int> marked =
      MarkedRows(*m_controls.ControlAs<QTreeWidget>(idc::SelectionList));
  if (marked.empty()) {
    ShowMessage("Es wurden keine Adressen selektiert!");
    return;
  }
  std::optional<std::string> chosen =
      CurrentFileDialogs().AskAddressExportFile(m_controls.Window(), target + ".csv");
  ChangeToDataFolder();
  // Cancelling writes nothing: the last export stays as it was.
  if (!chosen) return;
  if (FileNamePart(*chosen).size() < 4) {
    ShowMessage("Bitte geben Sie mehr als 3 Zeichen ein!");
    return;
  }
  target = *chosen;

  std::vector<std::string> lines = {kAddressExportHeader};
  if (marked.size() >= 2) {
    RecipientSnapshot before = Snapshot(m_status, m_recipient, m_document);
    for (int row : marked) {
      m_recipientActions.TakeAddress(row);
      lines.push_back(AddressExportLine(ExportFields(m_recipient, m_document)));
    }
    // The document being edited keeps its recipient.
    m_document.Recipient() = before.values;
    m_document.Conditions().m_strVatId = before.vatId;
    m_document.Conditions().m_strReference = before.reference;
    m_recipient.CountryCombo()->setCurrentIndex(before.country);
    m_status.SetPlainText(before.status);
    m_recipientActions.ShowRecipient();
  } else {
    lines.push_back(AddressExportLine(ExportFields(m_recipient, m_document)));
  }
  std::string content;
  for (const std::string& l : lines) content += l + "\r\n";
  ::unlink(target.c_str());
  if (!AppendToFile(target, Utf8ToCp1252(content))) return;
  m_status.Show("Die markierten Adressdaten wurden exportiert.");
}

void EditorSideDialogs::OnSalutation() {
  m_exchange.Take();
  SalutationPreview p;
  const RecipientValues& r = m_document.Recipient();
  const ConditionValues& c = m_document.Conditions();
  p.documentNumber = m_document.Number() ? std::to_string(m_document.Number()) : std::string();
  p.customerNumber = r.m_strCustomerNumber;
  p.title = r.m_strTitle;
  p.firstName = r.m_strFirstName;
  p.surname = r.m_strSurname;
  DocumentRecord names;
  RecipientIntoRecord(r, names);
  p.name1 = names.NAME1;
  p.name2 = names.NAME2;
  p.name3 = names.NAME3;
  p.countryName = CountryName(m_recipient);
  p.reference = c.m_strReference;
  p.town = r.m_strTown;
  p.postcode = r.m_strPostcode;
  p.selectionDateText = r.m_nAddressDate ? FormatDateText(r.m_nAddressDate, 0) : std::string();
  p.selectionMonthName = r.m_nAddressDate ? GetMonthName(r.m_nAddressDate) : std::string();
  p.typeName = GetDocumentTypeName(m_document.Type());
  p.street = r.m_strStreet;
  p.phone = r.m_strPhone;
  p.mobile = r.m_strMobile;
  p.email = r.m_strEmail;
  p.vatId = c.m_strVatId;
  p.personalSalutation = r.m_strPersonalSalutation;
  while (RunSalutationDialog(m_controls.Window(), p) == -2) {
  }
}

}  // namespace kalvo
