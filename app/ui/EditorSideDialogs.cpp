// Side dialogs of the editor: the conditions dialog and the conditions line, the export of the
// marked addresses as CSV and the salutation-rules preview.
#include <QComboBox>
#include <QTreeWidget>
#include <unistd.h>

#include "documents/DocumentValues.h"
#include "app/editor/AddressExport.h"
#include "app/editor/DocumentTypeLayout.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "core/valuetable/StoredValues.h"
#include "core/valuetable/ValueTable.h"
#include "app/ui/CKonditionen.h"
#include "app/ui/EditorLayoutAndSelection.h"
#include "app/ui/SettingsCommands.h"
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

void CKentoDlg::UpdateConditionsLine() { m_conditions->ShowLine(m_documentType); }

// Edits a copy of the condition values through the dialog. An accepted dialog writes them back to
// the block, then into the stored defaults, and only then are totals and conditions line renewed.
void CKentoDlg::OnConditions() {
  if (IsElectronicMessageType(m_documentType)) {
    ShowMessage("Bei diesem Dokumententyp sind keine Konditionen und Optionen einstellbar!");
    return;
  }
  UpdateData(true);
  ConditionValues c = m_conditions->Values();
  // Values from 7700 upwards carry an offset that is removed first, so 7702 becomes 2. The order
  // of the two checks matters: 7777 becomes 77, which the next check replaces with the stored
  // default method.
  if (c.m_nPaymentMethod > 7699) c.m_nPaymentMethod -= 7700;
  if (c.m_nPaymentMethod == 77)
    c.m_nPaymentMethod = int(LeadingInteger(Stored().DefaultPaymentMethod));
  // Written back before the dialog opens, so the adjusted payment method remains even after a
  // cancel.
  m_conditions->SetValues(c);
  CKonditionen dlg(this);
  dlg.m_nDocumentType = m_documentType;
  // The dialog's value is one lower than the editor's: 3 is passed as 2, and the 1 is added again
  // after the dialog is accepted.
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
  dlg.m_strLastDocumentLabel = m_conditions->LastOpenedDocumentLabel();
  // Up to here nothing has been taken from the dialog, so a cancel keeps stage, conditions, gross
  // mode and defaults.
  if (dlg.exec() != QDialog::Accepted) return;

  State().ManualDunningStage = dlg.m_nDunningStage;
  if (m_documentType == kManualDunning)
    ControlAs<CColorStaticST>(idc::DocumentTitle)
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
  m_conditions->SetValues(c);
  m_conditions->NormalisePercents();
  // NormalisePercents changes the block, not this copy. Without fetching the values again, the
  // defaults below would be stored with the percentages as typed.
  c = m_conditions->Values();
  DocValues().GrossMode = dlg.m_bGrossMode;

  // The choices become the defaults of the next documents.
  StoredValues& v = Stored();
  // Each default is set twice, in the Stored() values in memory and in the value table. A new
  // default needs both, or the two would disagree.
  v.DefaultDiscountText = c.m_strDiscountPercent;
  v.DefaultSkontoText = c.m_strSkontoPercent;
  v.DefaultPaymentMethod = std::to_string(c.m_nPaymentMethod);
  // Goes through a number, so only the integer read from the typed term is kept as the default.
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
  OnCalculateTotals();
  UpdateConditionsLine();
  UpdateData(false);
}

namespace {

// The recipient block and what goes with it, kept while the export takes other addresses.
struct RecipientSnapshot {
  RecipientValues values;
  std::string vatId, reference, status;
  // In a QComboBox the index -1 means that no entry is chosen, and restoring it brings that state
  // back.
  int country = -1;
};

// The initialisers are matched by position, so their order must follow the members of
// RecipientSnapshot.
RecipientSnapshot Snapshot(CKentoDlg& d) {
  return {d.Recipient().Values(), d.Conditions().Values().m_strVatId,
          d.Conditions().Values().m_strReference,
          d.StatusLine()->text().toStdString(), d.CountryCombo()->currentIndex()};
}

// The caption is set from the block itself, so it has to come after SetValues has put the old
// recipient back.
void Restore(CKentoDlg& d, const RecipientSnapshot& s) {
  d.Recipient().SetValues(s.values);
  d.Conditions().Set(&ConditionValues::m_strVatId, s.vatId);
  d.Conditions().Set(&ConditionValues::m_strReference, s.reference);
  d.CountryCombo()->setCurrentIndex(s.country);
  d.StatusLine()->setText(QString::fromStdString(s.status));
  d.SetRecipientCaption(d.Recipient().Values().m_strCustomerNumber);
}

std::string CountryName(CKentoDlg& d) {
  int own = Config().EIGENERLAENDERCODE;
  return CountryNameOfEntry(d.CountryCombo()->currentText().toStdString(), own, own);
}

// Also filled by position: the order here must be that of the members of AddressExportFields. The
// recipient lines come as 2, 3, 1, which is the sequence of NAME1, NAME2 and NAME3 in a document
// record.
AddressExportFields ExportFields(CKentoDlg& d) {
  const RecipientValues& r = d.Recipient().Values();
  return {r.m_strRecipient2, r.m_strRecipient3, r.m_strRecipient1, r.m_strStreet,
          CountryName(d), std::to_string(d.Recipient().CountryCode()), r.m_strPostcode, r.m_strTown,
          d.Conditions().Values().m_strReference, r.m_strPhone, r.m_strMobile, r.m_strEmail,
          r.m_strTitle,
          r.m_strFirstName, r.m_strSurname, r.m_strPersonalSalutation, r.m_strCustomerNumber,
          r.m_astrVar[0], r.m_astrVar[1], r.m_astrVar[2], r.m_astrVar[3], r.m_astrVar[4]};
}

}  // namespace

// Builds all lines in memory and touches the target file only at the end, so each earlier return
// leaves an existing export unchanged.
void CKentoDlg::OnExportAddressesCsv() {
  UpdateData(true);
  std::string target = Paths().SqlQueryFolder + "Adressen";
  QTreeWidget* list = SelectionList();
  std::vector<int> marked;
  // The rows are collected by index, from top to bottom, and the export keeps that order.
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->isSelected()) marked.push_back(i);
  if (marked.empty()) {
    ShowMessage("Es wurden keine Adressen selektiert!");
    return;
  }
  std::optional<std::string> chosen = CurrentFileDialogs().AskAddressExportFile(this, target + ".csv");
  // Stands before the check for a cancel, so it runs whether or not a file was chosen.
  ChangeToDataFolder();
  // Cancelling writes nothing: the last export stays as it was.
  if (!chosen) return;
  // A name of three characters such as "abc" is refused, and "abcd" is accepted.
  if (FileNamePart(*chosen).size() < 4) {
    ShowMessage("Bitte geben Sie mehr als 3 Zeichen ein!");
    return;
  }
  target = *chosen;

  std::vector<std::string> lines = {kAddressExportHeader};
  if (marked.size() >= 2) {
    // ExportFields reads from the recipient block and the conditions, so each marked address has
    // to be taken into the editor in turn. The snapshot is made before the first one overwrites
    // them.
    RecipientSnapshot before = Snapshot(*this);
    for (int row : marked) {
      TakeAddress(row);
      lines.push_back(AddressExportLine(ExportFields(*this)));
    }
    // The document being edited keeps its recipient.
    Restore(*this, before);
  } else {
    // A single marked row is written from the recipient block as it stands, so nothing has to be
    // restored.
    lines.push_back(AddressExportLine(ExportFields(*this)));
  }
  std::string content;
  for (const std::string& l : lines) content += l + "\r\n";
  ::unlink(target.c_str());
  // The target is removed just before because AppendToFile would add to its old content. The text
  // is converted to code page 1252 as a whole, and if writing fails the success message is not
  // shown.
  if (!AppendToFile(target, Utf8ToCp1252(content))) return;
  ShowStatus("Die markierten Adressdaten wurden exportiert.");
}

// The preview is filled once from the window's values, and each showing of the dialog gets this
// same set.
void CKentoDlg::OnSalutation() {
  UpdateData(true);
  SalutationPreview p;
  const RecipientValues& r = Recipient().Values();
  p.documentNumber = m_texts.m_strDocumentNumber;
  p.customerNumber = r.m_strCustomerNumber;
  p.title = r.m_strTitle;
  p.firstName = r.m_strFirstName;
  p.surname = r.m_strSurname;
  // The three names follow the record's numbering again, so name1 is m_strRecipient2 and name3 is
  // m_strRecipient1.
  p.name3 = r.m_strRecipient1;
  p.name2 = r.m_strRecipient3;
  p.name1 = r.m_strRecipient2;
  p.countryName = CountryName(*this);
  p.reference = m_conditions->Values().m_strReference;
  p.town = r.m_strTown;
  p.postcode = r.m_strPostcode;
  // A date of 0 means none is set, and both the date text and the month name then stay empty.
  p.selectionDateText = r.m_nAddressDate ? FormatDateText(r.m_nAddressDate, 0) : std::string();
  p.selectionMonthName = r.m_nAddressDate ? GetMonthName(r.m_nAddressDate) : std::string();
  p.typeName = GetDocumentTypeName(m_documentType);
  p.street = r.m_strStreet;
  p.phone = r.m_strPhone;
  p.mobile = r.m_strMobile;
  p.email = r.m_strEmail;
  p.vatId = m_conditions->Values().m_strVatId;
  p.personalSalutation = r.m_strPersonalSalutation;
  // A result of -2 asks for the dialog to be shown again. The loop needs no body because the call
  // itself is the condition; another result ends it.
  while (RunSalutationDialog(this, p) == -2) {
  }
}

}  // namespace kalvo
