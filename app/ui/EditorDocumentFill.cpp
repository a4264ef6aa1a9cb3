/*
 * Carries a document between its record and the editor, in both directions, and opens stored
 * documents. The text columns of the header go through shared tables of member pointers, so a pair
 * listed there is copied on loading and on building alike; values that need converting are handled
 * separately in each direction. Opening a stored document first makes it the host's current
 * document, then sets the window's type, then fills fields and grid from that record. The host
 * owns the record and the editor's blocks; the functions here work on them by reference.
 */
#include "app/ui/EditorDocumentFill.h"
#include "app/ui/EditorText.h"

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
#include "app/ui/AddressSearchCommands.h"
#include "app/ui/ConditionsPart.h"
#include "app/ui/CurrentDocumentLoad.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/EditorWork.h"
#include "app/ui/ItemGridPart.h"
#include "app/ui/OverviewListCommands.h"
#include "app/ui/OverviewPart.h"
#include "app/ui/RecipientPart.h"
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
#include "data/SearchState.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Types whose grid shows the item columns. LoadDocumentHeader passes the negated result to
// SetupGridColumns, so a type not listed, an unknown one included, gets the dunning letter's
// columns. kManualDunning counts as an item document here.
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
  // One pair of record column and editor field. Owner is the value struct of the block concerned,
  // which lets one template serve both the conditions and the recipient.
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
// The numbers do not line up: NAME1 belongs to m_strRecipient2, NAME2 to m_strRecipient3 and NAME3
// to m_strRecipient1. A pair changed here changes loading and building together, so the two
// directions cannot drift apart.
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
// The position in this array is the index into m_astrVar, so VAR1 goes with element 0 and VAR5
// with element 4.
constexpr std::string DocumentRecord::*kVarColumns[] = {&D::VAR1, &D::VAR2, &D::VAR3, &D::VAR4,
                                                        &D::VAR5};

}  // namespace

// Changes copies of the condition and recipient values and writes each block back in one go. The
// window's type must already be set, because the title depends on DocumentType(), while the grid
// follows the record's DOCTYPE.
void EditorDocumentFill::LoadDocumentHeader() {
  const DocumentRecord& d = m_host.CurrentDocument();
  const ConfigValues& c = Config();
  int& stage = State().ManualDunningStage;
  // SKONTO also carries the stage of a manual dunning: -1.0 gives stage 1, -2.0 gives stage 2, and
  // an ordinary percentage such as 3.0 gives 0. Comparing doubles exactly works because small
  // whole numbers are represented exactly.
  stage = d.SKONTO == -1.0 ? 1 : d.SKONTO == -2.0 ? 2 : 0;
  if (m_host.DocumentType() == kManualDunning) m_host.SetTitleText(ManualDunningTitle(stage));

  m_host.RecipientBlock().Set(&RecipientValues::m_strCustomerNumber, LongToText(d.KUNDENNR));
  m_host.SetRecipientCaption(m_host.RecipientBlock().Values().m_strCustomerNumber);
  // Starts from the present values, so a field that is not assigned below keeps what the editor
  // had.
  ConditionValues conditions = m_host.ConditionsBlock().Values();
  conditions.m_strDiscountPercent = FormatNumber(d.RABATT, 2);
  conditions.m_strSkontoPercent = FormatNumber(d.SKONTO, 2);
  conditions.m_nPaymentMethod = d.BEZAHLTU;
  conditions.m_strPaymentTerm = LongToText(d.ZAHLUNGZ);
  m_host.SetText(&WindowTexts::m_strDocumentNumber, LongToText(d.DOCNR));
  conditions.m_nItemRowLines = d.NUM1;
  m_host.SetText(&WindowTexts::m_strDate, FormatDateText(d.DOCDATUM, 0));
  for (const auto& t : kEditorTextColumns) conditions.*t.field = d.*t.column;
  // Copied only after the customer number was set in the block. An earlier copy would bring the
  // old number back when SetValues writes it.
  RecipientValues recipient = m_host.RecipientBlock().Values();
  for (const auto& t : kRecipientTextColumns) recipient.*t.field = d.*t.column;
  for (size_t i = 0; i < std::size(kVarColumns); ++i) recipient.m_astrVar[i] = d.*kVarColumns[i];
  int country = FindCountry(LongToText(d.LAND));
  // If no country is found, or its index lies beyond the combo's entries, the present choice
  // stays.
  if (country >= 0 && country < m_host.CountryCombo()->count()) m_host.CountryCombo()->setCurrentIndex(country);
  conditions.m_nDispatchWay = d.VERSAND;
  recipient.m_nAddressDate = d.SELDATUM;
  m_host.RecipientBlock().SetValues(recipient);
  // With GUELTIG at 0 the validity already in the editor is kept.
  if (d.GUELTIG != 0) conditions.m_strValidity = LongToText(d.GUELTIG);
  m_host.ConditionsBlock().SetValues(conditions);

  m_host.SetupGridColumns(!ItemColumnSet(d.DOCTYPE));
  ItemGridPart& grid = m_host.Grid();
  grid.setRowCount(0);

  const bool dunning = IsDunningLetterType(d.DOCTYPE);
  // One pass makes one grid line out of a row and the continuation rows behind it. Rows A, B and
  // C, with B continuing A, give two lines: "A\r\nB" and "C". Price, VAT, quantity and scale come
  // from the first row of such a group.
  for (size_t k = 0; k < d.Lines.size(); ++k) {
    const ItemLine& line = d.Lines[k];
    std::string description = line.BEZEICH;
    // Rows that continue a designation become further lines of this one.
    while (k + 1 < d.Lines.size() && d.Lines[k + 1].IsContinuation) {
      // The inner loop moves k past the rows it has taken, so the outer loop does not insert them
      // again.
      description += "\r\n" + d.Lines[k + 1].BEZEICH;
      ++k;
    }
    ProductInput entry;
    entry.number = line.KURZBEZ;
    entry.description = description;
    entry.price = FormatFixed(line.PREIS, c.EINZELPREISNACHKOMMASTELLEN);
    entry.vat = FormatNumber(line.MWST, -2);
    if (dunning) {
      // In a dunning letter MENGE holds a date as a number, not an amount. BuildDocumentRecord
      // turns the cell back with ParseDateText.
      entry.quantity = FormatDateText(int(line.MENGE), 0);
    } else {
      entry.quantity = FormatNumber(line.MENGE, -4);
      // Quantity and unit share one cell, so a quantity shown as 2 with the unit Stk reads "2
      // Stk". BuildDocumentRecord takes them apart again with SplitQuantityText.
      if (!line.MEINHEIT.empty()) entry.quantity += " " + line.MEINHEIT;
    }
    entry.scale = line.STAFFEL;
    grid.SetProductEntry(entry);
    m_host.ShowValues();
    // Recalculation is off for the insertion and on again straight after it; the totals are worked
    // out once, when the loop has ended.
    grid.SetRecalcAfterAdd(false);
    grid.InsertProductLine();
    grid.SetRecalcAfterAdd(true);
  }
  m_host.CalculateTotals();
  // Empties the product entry, which would otherwise still hold the last line of the document.
  grid.SetProductEntry({});
  m_host.ShowValues();
  m_host.UpdateConditionsLine();
}

// The count is used for the status text alone. Header and lines come from the current document,
// which must therefore be loaded before this call.
void EditorDocumentFill::ReadProductTextBlocks(int count) {
  m_host.ShowStatus(std::to_string(count) + " Produkt-Textblöcke wurden gelesen");
  LoadDocumentHeader();
}

// Writes into the existing current document instead of a new one, so members not assigned here,
// such as STORNO, keep their values. The edits are taken first because the blocks are read from
// their stored values, not from the controls.
void EditorDocumentFill::BuildDocumentRecord() {
  m_host.TakeEdits();
  m_host.ConditionsBlock().NormalisePercents();
  DocumentRecord& d = m_host.CurrentDocument();
  const int type = m_host.DocumentType();
  if (HasSideText(type)) {
    d.Text = ReadDocumentText(type, 0, JoinEditLines(SplitEditLines(m_host.MessageText())));
  } else {
    d.DOCTYPE = type;
    DocumentTable table;
    // The table is held by column: eight vectors, each of which gets one entry per grid row.
    table.m_apLineData.assign(8, {});
    const ItemGridPart* grid = &m_host.Grid();
    const bool dunning = IsDunningLetterType(type);
    // Empty rows at the end are not part of the document: saving removes them.
    int rows = grid->rowCount();
    // Counts back from the bottom and stops at the first row with content. Of five rows with the
    // second, fourth and fifth empty, three remain, and the empty one in the middle is kept.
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
      // The order is that of the table's columns: 0 and 1 stay blank, 2 to 5 take grid columns 2,
      // 3, 5 and 4, and grid column 1 is split into quantity at 6 and unit at 7.
      const std::string cells[8] = {"", "", grid->CellText(r, 2), grid->CellText(r, 3),
                                    grid->CellText(r, 5),
                                    grid->CellText(r, 4), FormatNumber(quantity, -6), unit};
      for (int c = 0; c < 8; ++c) table.m_apLineData[size_t(c)].push_back(cells[c]);
    }
    // A long designation is split over rows as saving splits it, so the preview shows the rows
    // the stored document will have.
    const SplitRows split = StoreProductTextLines2(table.m_apLineData, 8);
    ShowMessages(split.messages);
    // The row count is taken after the split, since one grid row can have become several.
    table.m_nLineRows = int(split.count);
    table.m_nHeaderRows = 0;
    // The header stays as it is; only the lines are taken from the table.
    DocumentRecord fromGrid = RecordFromTable(table, 0);
    d.Lines = std::move(fromGrid.Lines);
    d.LineCount = fromGrid.LineCount;
    if (dunning) d.EBETRAG = ReadTypedNumber(grid->Totals().finalAmount);
  }
  const EditorHeader v = m_host.ReadEditorValues();
  d.DOCTYPE = type;
  for (const auto& t : kEditorTextColumns) d.*t.column = m_host.ConditionsBlock().Values().*t.field;
  const RecipientValues& recipient = m_host.RecipientBlock().Values();
  for (const auto& t : kRecipientTextColumns) d.*t.column = recipient.*t.field;
  for (size_t i = 0; i < std::size(kVarColumns); ++i) d.*kVarColumns[i] = recipient.m_astrVar[i];
  // A receipt uses the subject field for its amount, so the text is parsed into EBETRAG and the
  // remark is emptied. OpenStoredDocument does the reverse when it shows a receipt.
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
  // Receipts are left out because their amount was already read from the subject above.
  if (type != kReceipt) d.EBETRAG = v.record.EBETRAG;
  d.ZAHLUNGZ = int(LeadingInteger(v.paymentTerm));
  d.DOCDATUM = ParseDateText(m_host.Texts().m_strDate);
  d.DOCNR = int(LeadingInteger(m_host.Texts().m_strDocumentNumber));
  d.VERSAND = v.record.VERSAND;
  d.GUELTIG = int(LeadingInteger(v.validity));
}

// An id without an overview row is not reloaded. The row index found at the start also goes into
// the redrawn row and the notice.
void EditorDocumentFill::LoadDocumentForOutput(int id) {
  const int index = m_overviewList.FindRow(id);
  if (index >= 0) {
    const LoadedDocument loaded = LoadStoredDocument(id);
    ShowMessages(loaded.messages);
    MakeCurrentDocument(loaded, m_host.CurrentDocument());
    // Leaving here skips both the redraw of the row and the notice to the other workstations.
    if (!loaded.headerFound) {
      ShowMessage("Keine Dokumentdaten gefunden!");
      return;
    }
    m_overviewList.UpdateRow(OverviewRowFromDocument(m_host.CurrentDocument(), index));
  }
  if (LinkedWorkstation())
    NotifyDocumentText(m_overviewList, id, DocumentNoticeRecord(m_host.CurrentDocument(), index));
}

void EditorDocumentFill::OpenStoredDocument(int id) {
  // Asked before anything is loaded, so a refusal leaves the current document as it is.
  if (!m_work.MayReplace()) return;
  const LoadedDocument loaded = LoadStoredDocument(id);
  ShowMessages(loaded.messages);
  MakeCurrentDocument(loaded, m_host.CurrentDocument());
  const int lines = loaded.result;
  // With no lines the open ends before the overview selection, the lock, the type and the editor's
  // fields are touched.
  if (lines == 0) {
    ShowMessage("Innerhalb des gewählten Anzeigezeitraums wurden keine Dokumentdaten gefunden!");
    return;
  }
  const DocumentRecord& d = m_host.CurrentDocument();
  m_host.ConditionsBlock().NoteOpenedDocument(GetDocumentNumberLabel(d.DOCTYPE, d.DOCNR));
  m_host.Overview().SelectDocument(id);
  LockDocument(id);
  // Must precede ReadProductTextBlocks, because LoadDocumentHeader asks the window for the type. A
  // cancelled document is shown as a cancellation invoice, while DOCTYPE in the record stays
  // unchanged.
  m_host.SetDocumentType(d.STORNO ? kCancellationInvoice : d.DOCTYPE);
  m_host.UpdateConditionsLine();
  ReadProductTextBlocks(lines);
  // The customer number is the address id plus a configured offset: with an offset of 10000,
  // customer 10025 belongs to address 25.
  m_host.RecipientBlock().Set(&RecipientValues::CurrentAddressId, int(d.KUNDENNR - Config().ODBCKUNDENNRADDITION));

  if (State().ServerClientNumber == 0) {
    // Only whether the customer still exists: today's address must not replace the recipient
    // the document was written to.
    SearchStateRecord& search = SearchState();
    search.AddressSearchIdOnly = 1;
    // Cleared before the search, so that a value other than 0 afterwards can only come from this
    // search. The id-only switch is reset right behind it, or later searches would run with it
    // too.
    search.LastFoundAddressId = 0;
    m_addresses.SearchWith(Config().ODBCKUNDENNUMMER, LongToText(d.KUNDENNR));
    search.AddressSearchIdOnly = 0;
    m_host.ShowStatus(search.LastFoundAddressId != 0
                       ? std::string("Das gewählte Dokument wurde geladen.")
                       : "Die Kundennummer '" + std::to_string(d.KUNDENNR) + "' wurde nicht gefunden!");
  }

  const int type = d.DOCTYPE;
  if (IsTextDocumentType(type)) {
    Outcome missing;
    // The text is read by the document's id. A failure is reported through missing and shown, and
    // the steps after it still run.
    const std::string text = ReadDocumentText(type, id, {}, &missing).text;
    ShowFailure(missing);
    SetEditorText(m_host.MessageEditor(), QString::fromStdString(ReplaceAll(text, "\r\n", "\n")));
    if (type == kEmail || type == kLetter) m_host.SetText(&WindowTexts::m_strSubject, d.AMERKUNG);
    if (type == kReceipt)
      m_host.SetText(&WindowTexts::m_strSubject, FormatFixed(d.EBETRAG, AmountDecimals));
    if (type == kReceipt) m_host.SetText(&WindowTexts::m_strDate, FormatDateText(d.DOCDATUM, 0));
    m_host.RecipientBlock().Set(&RecipientValues::m_nAddressDate, d.SELDATUM);
    m_host.RecipientBlock().Set(&RecipientValues::m_astrVar, {d.VAR1, d.VAR2, d.VAR3, d.VAR4, d.VAR5});
    m_host.ShowValues();
  }
  // Comes last, when fields, grid and text all hold the stored document.
  m_work.KeepAsStored(id);
}

}  // namespace kalvo
