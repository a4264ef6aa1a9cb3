#include "app/ui/editor/EditorSideDialogs.h"

#include "app/editor/EditedDocument.h"

#include <QComboBox>
#include <unistd.h>

#include "documents/DocumentValues.h"
#include "app/editor/AddressExport.h"
#include "app/editor/DocumentTypeLayout.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/editor/ConditionsPart.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/editor/RecipientPart.h"
#include "app/ui/editor/SideDialogHost.h"
#include "core/CommandIds.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "app/ui/editor/CKonditionen.h"
#include "app/ui/editor/EditorLayoutAndSelection.h"
#include "app/ui/settings/SettingsCommands.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "platform/Cp1252.h"
#include "platform/Decimal.h"
#include "platform/Files.h"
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
  m_host.TakeEdits();
  ConditionValues& conditions = m_document.Conditions();
  if (conditions.m_nPaymentMethod > 7699) conditions.m_nPaymentMethod -= 7700;
  if (conditions.m_nPaymentMethod == 77)
    conditions.m_nPaymentMethod = int(LeadingInteger(Stored().DefaultPaymentMethod));
  ConditionValues c = conditions;
  CKonditionen dlg(m_host.Window());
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
  if (type == kManualDunning) m_host.SetTitleText(ManualDunningTitle(dlg.m_nDunningStage));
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
  StoreValueString(kValueDefaultDiscount, v.DefaultDiscountText);
  StoreValueString(kValueDefaultSkonto, v.DefaultSkontoText);
  StoreValueString(kValueDefaultPaymentMethod, v.DefaultPaymentMethod);
  StoreValueInt(kValueGrossMode, DocValues().GrossMode);
  StoreValueString(kValueDefaultPaymentTerm, v.DefaultPaymentTermText);
  StoreValueInt(kValueDefaultValidityDays, v.DefaultValidityDays);
  StoreValueInt(kValueDefaultDispatchWay, v.DefaultDispatchWay);
  StoreValueInt(kValueItemRowLines, c.m_nItemRowLines);
  DocValues().ItemRowLines = c.m_nItemRowLines;
  m_host.CalculateTotals();
  m_host.ConditionsBlock().ShowLine(type);
  m_host.ShowValues();
}

namespace {

// The recipient block and what goes with it, kept while the export takes other addresses.
struct RecipientSnapshot {
  RecipientValues values;
  std::string vatId, reference, status;
  int country = -1;
};

RecipientSnapshot Snapshot(SideDialogHost& d, const EditedDocument& document) {
  return {document.Recipient(), document.Conditions().m_strVatId,
          document.Conditions().m_strReference, d.StatusLine()->text().toStdString(),
          d.CountryCombo()->currentIndex()};
}

void Restore(SideDialogHost& d, EditedDocument& document, const RecipientSnapshot& s) {
  document.Recipient() = s.values;
  document.Conditions().m_strVatId = s.vatId;
  document.Conditions().m_strReference = s.reference;
  d.CountryCombo()->setCurrentIndex(s.country);
  d.StatusLine()->setText(QString::fromStdString(s.status));
  d.SetRecipientCaption(s.values.m_strCustomerNumber);
}

std::string CountryName(SideDialogHost& d) {
  int own = Config().EIGENERLAENDERCODE;
  return CountryNameOfEntry(d.CountryCombo()->currentText().toStdString(), own, own);
}

AddressExportFields ExportFields(SideDialogHost& d, const EditedDocument& document) {
  const RecipientValues& r = document.Recipient();
  return {r.m_strRecipient2, r.m_strRecipient3, r.m_strRecipient1, r.m_strStreet,
          CountryName(d), std::to_string(d.RecipientBlock().CountryCode()), r.m_strPostcode, r.m_strTown,
          document.Conditions().m_strReference, r.m_strPhone, r.m_strMobile, r.m_strEmail,
          r.m_strTitle,
          r.m_strFirstName, r.m_strSurname, r.m_strPersonalSalutation, r.m_strCustomerNumber,
          r.m_astrVar[0], r.m_astrVar[1], r.m_astrVar[2], r.m_astrVar[3], r.m_astrVar[4]};
}

}  // namespace

void EditorSideDialogs::OnExportAddressesCsv() {
  m_host.TakeEdits();
  std::string target = Paths().SqlQueryFolder + "Adressen";
  const std::vector<int> marked = m_host.MarkedSelectionRows();
  if (marked.empty()) {
    ShowMessage("Es wurden keine Adressen selektiert!");
    return;
  }
  std::optional<std::string> chosen = CurrentFileDialogs().AskAddressExportFile(m_host.Window(), target + ".csv");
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
    RecipientSnapshot before = Snapshot(m_host, m_document);
    for (int row : marked) {
      m_host.TakeAddress(row);
      lines.push_back(AddressExportLine(ExportFields(m_host, m_document)));
    }
    // The document being edited keeps its recipient.
    Restore(m_host, m_document, before);
  } else {
    lines.push_back(AddressExportLine(ExportFields(m_host, m_document)));
  }
  std::string content;
  for (const std::string& l : lines) content += l + "\r\n";
  ::unlink(target.c_str());
  if (!AppendToFile(target, Utf8ToCp1252(content))) return;
  m_host.ShowStatus("Die markierten Adressdaten wurden exportiert.");
}

void EditorSideDialogs::OnSalutation() {
  m_host.TakeEdits();
  SalutationPreview p;
  const RecipientValues& r = m_document.Recipient();
  const ConditionValues& c = m_document.Conditions();
  p.documentNumber = m_document.Number() ? std::to_string(m_document.Number()) : std::string();
  p.customerNumber = r.m_strCustomerNumber;
  p.title = r.m_strTitle;
  p.firstName = r.m_strFirstName;
  p.surname = r.m_strSurname;
  p.name3 = r.m_strRecipient1;
  p.name2 = r.m_strRecipient3;
  p.name1 = r.m_strRecipient2;
  p.countryName = CountryName(m_host);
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
  while (RunSalutationDialog(m_host.Window(), p) == -2) {
  }
}

}  // namespace kalvo
