#include "app/ui/EditorDocumentFill.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/EditorValues.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "documents/DocumentRecord.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentValues.h"
#include "documents/ItemTexts.h"
#include "documents/SideTexts.h"
#include "app/editor/CellText.h"
#include "app/editor/DocumentTypeLayout.h"
#include "documents/StoredDocumentLoad.h"
#include "documents/OverviewRows.h"
#include "documents/SaveHeader.h"
#include "documents/store/DocumentLineRows.h"
#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CColorStaticST.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CurrentDocumentLoad.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/OverviewList.h"
#include "core/DateHelpers.h"
#include "core/EditLines.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

bool ItemColumnSet(int type) {
  switch (type) {
    case kInvoice:
    case kOffer:
    case kDeliveryNote:
    case kCostEstimate:
    case kOrderConfirmation:
    case kProformaInvoice:
    case kManualDunning: return true;
    default: return false;
  }
}

// The header's text columns and the editor fields that show them, one way for loading and the
// other for the record of an unsaved document.
template <typename Owner>
struct EditorTextColumn {
  std::string DocumentRecord::*column;
  std::string Owner::*field;
};
using D = DocumentRecord;
using K = ConditionValues;
using R = RecipientValues;
const EditorTextColumn<K> kEditorTextColumns[] = {
    {&D::UID, &K::m_strVatId},
    {&D::REFERENZ, &K::m_strReference},   {&D::BEARBEITER, &K::m_strClerk},
};
const EditorTextColumn<R> kRecipientTextColumns[] = {
    {&D::NAME1, &R::m_strRecipient2},     {&D::NAME2, &R::m_strRecipient3},
    {&D::NAME3, &R::m_strRecipient1},  // "z. Hd."
    {&D::STRASSE, &R::m_strStreet},       {&D::PLZ, &R::m_strPostcode},
    {&D::ORT, &R::m_strTown},
    {&D::EMAIL, &R::m_strEmail},          {&D::HANDY, &R::m_strMobile},
    {&D::FAX, &R::m_strFax},              {&D::TELEFON, &R::m_strPhone},
    {&D::TITEL, &R::m_strTitle},          {&D::VORNAME, &R::m_strFirstName},
    {&D::ZUNAME, &R::m_strSurname},       {&D::PERSANREDE, &R::m_strPersonalSalutation},
};
constexpr std::string DocumentRecord::*kVarColumns[] = {&D::VAR1, &D::VAR2, &D::VAR3, &D::VAR4,
                                                        &D::VAR5};

std::vector<std::string> EditorLines(CKentoDlg& dlg) {
  std::vector<std::string> lines;
  for (const QString& l : dlg.MessageEditor()->toPlainText().split('\n')) lines.push_back(l.toStdString());
  return lines;
}

}  // namespace

bool LinkedWorkstation() { return Net().NetworkRole == 1 || Net().NetworkRole == 2; }

void LoadDocumentHeader(CKentoDlg& dlg) {
  const DocumentRecord& d = dlg.CurrentDocument();
  const ConfigValues& c = Config();
  int& stage = State().ManualDunningStage;
  stage = d.SKONTO == -1.0 ? 1 : d.SKONTO == -2.0 ? 2 : 0;
  if (dlg.DocumentType() == kManualDunning)
    dlg.ControlAs<CColorStaticST>(idc::DocumentTitle)
        ->setText(QString::fromStdString(ManualDunningTitle(stage)));

  dlg.Recipient().Set(&RecipientValues::m_strCustomerNumber, LongToText(d.KUNDENNR));
  dlg.SetRecipientCaption(dlg.Recipient().Values().m_strCustomerNumber);
  ConditionValues conditions = dlg.Conditions().Values();
  conditions.m_strDiscountPercent = FormatNumber(d.RABATT, 2);
  conditions.m_strSkontoPercent = FormatNumber(d.SKONTO, 2);
  conditions.m_nPaymentMethod = d.BEZAHLTU;
  conditions.m_strPaymentTerm = LongToText(d.ZAHLUNGZ);
  dlg.SetText(&WindowTexts::m_strDocumentNumber, LongToText(d.DOCNR));
  conditions.m_nItemRowLines = d.NUM1;
  dlg.SetText(&WindowTexts::m_strDate, FormatDateText(d.DOCDATUM, 0));
  for (const auto& t : kEditorTextColumns) conditions.*t.field = d.*t.column;
  RecipientValues recipient = dlg.Recipient().Values();
  for (const auto& t : kRecipientTextColumns) recipient.*t.field = d.*t.column;
  for (size_t i = 0; i < std::size(kVarColumns); ++i) recipient.m_astrVar[i] = d.*kVarColumns[i];
  int country = FindCountry(LongToText(d.LAND));
  if (country >= 0 && country < dlg.CountryCombo()->count()) dlg.CountryCombo()->setCurrentIndex(country);
  conditions.m_nDispatchWay = d.VERSAND;
  recipient.m_nAddressDate = d.SELDATUM;
  dlg.Recipient().SetValues(recipient);
  if (d.GUELTIG != 0) conditions.m_strValidity = LongToText(d.GUELTIG);
  dlg.Conditions().SetValues(conditions);

  if (ItemColumnSet(d.DOCTYPE)) dlg.SetupGridColumnsA();
  else dlg.SetupGridColumnsB();
  dlg.ItemGrid()->setRowCount(0);

  const bool dunning = IsDunningLetterType(d.DOCTYPE);
  for (size_t k = 0; k < d.Lines.size(); ++k) {
    const ItemLine& line = d.Lines[k];
    std::string description = line.BEZEICH;
    // Rows that continue a designation become further lines of this one.
    while (k + 1 < d.Lines.size() && d.Lines[k + 1].IsContinuation) {
      description += "\r\n" + d.Lines[k + 1].BEZEICH;
      ++k;
    }
    ProductInput entry;
    entry.number = line.KURZBEZ;
    entry.description = description;
    entry.price = FormatFixed(line.PREIS, c.EINZELPREISNACHKOMMASTELLEN);
    entry.vat = FormatNumber(line.MWST, -2);
    if (dunning) {
      entry.quantity = FormatDateText(int(line.MENGE), 0);
    } else {
      entry.quantity = FormatNumber(line.MENGE, -4);
      if (!line.MEINHEIT.empty()) entry.quantity += " " + line.MEINHEIT;
    }
    entry.scale = line.STAFFEL;
    dlg.ItemGrid()->SetProductEntry(entry);
    dlg.UpdateData(false);
    dlg.ItemGrid()->SetRecalcAfterAdd(false);
    dlg.ItemGrid()->InsertProductLine();
    dlg.ItemGrid()->SetRecalcAfterAdd(true);
  }
  dlg.OnCalculateTotals();
  dlg.ItemGrid()->SetProductEntry({});
  dlg.UpdateData(false);
  dlg.UpdateConditionsLine();
}

void ReadProductTextBlocks(CKentoDlg& dlg, int count) {
  dlg.ShowStatus(std::to_string(count) + " Produkt-Textblöcke wurden gelesen");
  LoadDocumentHeader(dlg);
}

void BuildDocumentRecord(CKentoDlg& dlg) {
  dlg.UpdateData(true);
  dlg.Conditions().NormalisePercents();
  DocumentRecord& d = dlg.CurrentDocument();
  const int type = dlg.DocumentType();
  if (HasSideText(type)) {
    d.Text = ReadDocumentText(type, 0, JoinEditLines(EditorLines(dlg)));
  } else {
    d.DOCTYPE = type;
    DocumentTable table;
    table.m_apLineData.assign(8, {});
    ItemGridPart* grid = dlg.ItemGrid();
    const bool dunning = IsDunningLetterType(type);
    // Empty rows at the end are not part of the document: saving removes them.
    int rows = grid->rowCount();
    while (rows > 0 && IsEmptyProductRow(grid->CellText(rows - 1, 1), grid->CellText(rows - 1, 2),
                                         grid->CellText(rows - 1, 3), grid->CellText(rows - 1, 5)))
      --rows;
    for (int r = 0; r < rows; ++r) {
      double quantity = 0.0;
      std::string unit;
      if (dunning) {
        quantity = ParseDateText(grid->CellText(r, 1));
      } else {
        SplitQuantityText(grid->CellText(r, 1), quantity, unit);
      }
      const std::string cells[8] = {"", "", grid->CellText(r, 2), grid->CellText(r, 3),
                                    grid->CellText(r, 5),
                                    grid->CellText(r, 4), FormatNumber(quantity, -6), unit};
      for (int c = 0; c < 8; ++c) table.m_apLineData[size_t(c)].push_back(cells[c]);
    }
    // A long designation is split over rows as saving splits it, so the preview shows the rows
    // the stored document will have.
    const SplitRows split = StoreProductTextLines2(table.m_apLineData, 8);
    ShowMessages(split.messages);
    table.m_nLineRows = int(split.count);
    table.m_nHeaderRows = 0;
    // The header stays as it is; only the lines are taken from the table.
    DocumentRecord fromGrid = RecordFromTable(table, 0);
    d.Lines = std::move(fromGrid.Lines);
    d.LineCount = fromGrid.LineCount;
    if (dunning) d.EBETRAG = ReadTypedNumber(dlg.ItemGrid()->Totals().finalAmount);
  }
  const EditorHeader v = EditorValues(dlg);
  d.DOCTYPE = type;
  for (const auto& t : kEditorTextColumns) d.*t.column = dlg.Conditions().Values().*t.field;
  const RecipientValues& recipient = dlg.Recipient().Values();
  for (const auto& t : kRecipientTextColumns) d.*t.column = recipient.*t.field;
  for (size_t i = 0; i < std::size(kVarColumns); ++i) d.*kVarColumns[i] = recipient.m_astrVar[i];
  if (type == kReceipt) {
    d.EBETRAG = ReadTypedNumber(v.subject);
    d.AMERKUNG.clear();
  } else {
    d.AMERKUNG = v.subject;
  }
  d.LAND = v.record.LAND;
  d.SELDATUM = recipient.m_nAddressDate;
  d.NUM2 = DocValues().GrossMode;
  d.NUM1 = v.record.NUM1;
  d.KUNDENNR = int(v.customerNumber);
  d.BEZAHLTU = v.record.BEZAHLTU;
  d.RABATT = ReadTypedNumber(v.discount);
  d.SKONTO = ReadTypedNumber(v.skonto);
  if (type != kReceipt) d.EBETRAG = v.record.EBETRAG;
  d.ZAHLUNGZ = int(LeadingInteger(v.paymentTerm));
  d.DOCDATUM = ParseDateText(dlg.Texts().m_strDate);
  d.DOCNR = int(LeadingInteger(dlg.Texts().m_strDocumentNumber));
  d.VERSAND = v.record.VERSAND;
  d.GUELTIG = int(LeadingInteger(v.validity));
}

void LoadDocumentForOutput(CKentoDlg& dlg, int id) {
  const int index = FindOverviewRow(dlg, id);
  if (index >= 0) {
    const LoadedDocument loaded = LoadStoredDocument(id);
    ShowMessages(loaded.messages);
    MakeCurrentDocument(loaded, dlg.CurrentDocument());
    if (!loaded.headerFound) {
      ShowMessage("Keine Dokumentdaten gefunden!");
      return;
    }
    UpdateOverviewRow(dlg, OverviewRowFromDocument(dlg.CurrentDocument(), index));
  }
  if (LinkedWorkstation())
    NotifyDocumentText(dlg, id, DocumentNoticeRecord(dlg.CurrentDocument(), index));
}

}  // namespace kalvo
