/*
 * Moves documents between the store, the editor and m_current, the record that preview and output
 * draw. On opening, the loaded document becomes m_current, EditedDocument takes its values, and
 * the type, grid, conditions line and message text are filled from it. BuildDocumentRecord goes
 * the other way and makes a new m_current from the editor's values. Typed edits reach
 * EditedDocument through m_exchange.Take() and its values reach the fields through Show(), so the
 * order of these calls matters. LoadDocumentForOutput works on m_current and the overview row
 * alone.
 */
#include "app/ui/editor/EditorDocumentFill.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/editor/CellText.h"
#include "app/editor/CurrentDocumentLoad.h"
#include "app/editor/DocumentFields.h"
#include "app/editor/DocumentTypeLayout.h"
#include "app/editor/EditedDocument.h"
#include "app/editor/EditorValues.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/StatusDisplay.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/editor/ConditionsPart.h"
#include "app/ui/editor/EditorText.h"
#include "app/ui/editor/EditorView.h"
#include "app/ui/editor/EditorWork.h"
#include "app/ui/editor/RecipientCommands.h"
#include "app/ui/editor/RecipientPart.h"
#include "app/ui/itemgrid/ItemGridPart.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/search/AddressSearchCommands.h"
#include "app/ui/widgets/CColorStaticST.h"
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
#include "documents/DocumentRecord.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentValues.h"
#include "documents/ItemTexts.h"
#include "documents/OverviewRows.h"
#include "documents/SaveHeader.h"
#include "documents/SideTexts.h"
#include "documents/StoredDocumentLoad.h"
#include "documents/store/DocumentLineRows.h"
#include "documents/store/DocumentStoreDb.h"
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

}  // namespace

void EditorDocumentFill::LoadDocumentHeader(const DocumentRecord& d) {
  const ConfigValues& c = Config();
  // SKONTO doubles as the mark of the manual dunning stage: exactly -1.0 gives stage 1, -2.0 stage
  // 2, anything else stage 0. It is set for every type, so the previous document's stage does not
  // stay.
  int& stage = State().manualDunningStage;
  stage = d.SKONTO == -1.0 ? 1 : d.SKONTO == -2.0 ? 2 : 0;
  m_document.LoadStored(d);
  if (m_document.Type() == kManualDunning)
    m_controls.ControlAs<CColorStaticST>(idc::DocumentTitle)
        ->setText(QString::fromStdString(ManualDunningTitle(stage)));
  m_recipientActions.ShowRecipient();
  // The position in the country table is used as the combo's index. A negative one, or one past
  // the combo's end, leaves the selection as it was.
  int country = FindCountry(LongToText(d.LAND));
  if (country >= 0 && country < m_recipient.CountryCombo()->count())
    m_recipient.CountryCombo()->setCurrentIndex(country);

  if (ItemColumnSet(d.DOCTYPE))
    m_view.SetupGridColumnsA();
  else
    m_view.SetupGridColumnsB();
  ItemGridPart& grid = m_grid;
  grid.setRowCount(0);

  const bool dunning = IsDunningLetterType(d.DOCTYPE);
  for (size_t k = 0; k < d.lines.size(); ++k) {
    const ItemLine& line = d.lines[k];
    std::string description = line.BEZEICH;
    // Rows that continue a designation become further lines of this one.
    while (k + 1 < d.lines.size() && d.lines[k + 1].isContinuation) {
      // Lines A, B and C, with B and C marked as continuations, become one entry of three lines
      // joined by CRLF. k then stands on C, and the outer loop moves on to the line behind it.
      description += "\r\n" + d.lines[k + 1].BEZEICH;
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
      // Number and unit share one cell with a blank between them; BuildDocumentRecord takes them
      // apart again with SplitQuantityText.
      if (!line.MEINHEIT.empty()) entry.quantity += " " + line.MEINHEIT;
    }
    entry.scale = line.STAFFEL;
    grid.SetProductEntry(entry);
    m_exchange.Show();
    // Recalculation is off only while the line goes in, so a long document is not added up once
    // per line; OnCalculateTotals does it after the loop.
    grid.SetRecalcAfterAdd(false);
    grid.InsertProductLine();
    grid.SetRecalcAfterAdd(true);
  }
  m_view.OnCalculateTotals();
  grid.SetProductEntry({});
  m_exchange.Show();
  m_conditions.ShowLine(m_document.Type());
}

void EditorDocumentFill::ReadProductTextBlocks(int count, const DocumentRecord& record) {
  m_status.Show(std::to_string(count) + " Produkt-Textblöcke wurden gelesen");
  LoadDocumentHeader(record);
}

void EditorDocumentFill::BuildDocumentRecord() {
  m_exchange.Take();
  ConditionValues& conditions = m_document.Conditions();
  // conditions refers to the document itself, so a typed 2,5 becomes 2.5 there too, before
  // EditorValues reads the document further down.
  conditions.discountPercent = ReplaceAll(conditions.discountPercent, ",", ".");
  conditions.skontoPercent = ReplaceAll(conditions.skontoPercent, ",", ".");
  const int type = m_document.Type();
  DocumentRecord d;
  // A stored document shows what only the store sets; a new one has no number yet, and one whose
  // save would number it anew has none either.
  if (m_document.Number() != 0) {
    const StoredIdentity& stored = m_document.Stored();
    d.ID = stored.id;
    d.STORNO = stored.STORNO;
    d.MAHNUNG = stored.MAHNUNG;
    d.MAHNDAT = stored.MAHNDAT;
    d.AUSGABE = stored.AUSGABE;
    d.KOPIEVER = stored.KOPIEVER;
    d.BEZAM = stored.BEZAM;
  }
  d.DOCNR = m_document.Number();
  if (HasSideText(type)) {
    d.text = ReadDocumentText(type, 0, JoinEditLines(SplitEditLines(m_document.MessageText())));
  } else {
    d.DOCTYPE = type;
    DocumentTable table;
    table.apLineData.assign(8, {});
    const GridRows& rows = m_document.Lines();
    // Grid columns count from 1 here, so column 1 is element 0 of the row. A row shorter than
    // asked gives the empty string, which is static because a reference to it is returned.
    auto cell = [&](size_t r, size_t column) -> const std::string& {
      static const std::string none;
      return column - 1 < rows[r].size() ? rows[r][column - 1] : none;
    };
    const bool dunning = IsDunningLetterType(type);
    // Empty rows at the end are not part of the document: saving removes them.
    size_t count = rows.size();
    // Counting back stops at the first filled row: with rows filled, empty, filled, empty, empty
    // the count is 3, and the gap in the middle stays.
    while (count > 0 && IsEmptyProductRow(cell(count - 1, 1), cell(count - 1, 2),
                                          cell(count - 1, 3), cell(count - 1, 5)))
      --count;
    for (size_t r = 0; r < count; ++r) {
      double quantity = 0.0;
      std::string unit;
      if (dunning) {
        quantity = ParseDateText(cell(r, 1));
      } else {
        SplitQuantityText(cell(r, 1), quantity, unit);
      }
      // The table's column order differs from the grid's: two empty columns lead, and grid column
      // 5 comes before grid column 4. The unit gets a column of its own.
      const std::string cells[8] = {"", "", cell(r, 2), cell(r, 3), cell(r, 5),
                                    cell(r, 4), FormatNumber(quantity, -6), unit};
      for (int c = 0; c < 8; ++c) table.apLineData[size_t(c)].push_back(cells[c]);
    }
    // A long designation is split over rows as saving splits it, so the preview shows the rows
    // the stored document will have.
    const SplitRows split = StoreProductTextLines2(table.apLineData, 8);
    ShowMessages(split.messages);
    table.lineRows = int(split.count);
    table.headerRows = 0;
    DocumentRecord fromGrid = RecordFromTable(table, 0);
    d.lines = std::move(fromGrid.lines);
    d.lineCount = fromGrid.lineCount;
    if (dunning) d.EBETRAG = ReadTypedNumber(m_grid.Totals().finalAmount);
  }
  const EditorHeader v = EditorValues(m_document, m_recipient.CountryCode(), m_grid.Totals());
  d.DOCTYPE = type;
  ConditionsIntoRecord(conditions, d);
  const RecipientValues& recipient = m_document.Recipient();
  RecipientIntoRecord(recipient, d);
  // A receipt's subject field carries its amount, so it goes to EBETRAG and the remark stays
  // empty. The later assignment of EBETRAG leaves receipts out for this reason.
  if (type == kReceipt) {
    d.EBETRAG = v.subject.value;
    d.AMERKUNG.clear();
  } else {
    d.AMERKUNG = v.subject.text;
  }
  d.LAND = v.record.LAND;
  d.SELDATUM = recipient.addressDate;
  d.NUM2 = DocValues().grossMode;
  d.NUM1 = v.record.NUM1;
  d.KUNDENNR = int(v.customerNumber);
  d.BEZAHLTU = v.record.BEZAHLTU;
  d.RABATT = v.discount.value;
  d.SKONTO = v.skonto.value;
  if (type != kReceipt) d.EBETRAG = v.record.EBETRAG;
  d.ZAHLUNGZ = int(v.paymentTerm.value);
  d.DOCDATUM = ParseDateText(m_document.Texts().date);
  d.VERSAND = v.record.VERSAND;
  d.GUELTIG = int(v.validity.value);
  m_current = std::move(d);
}

void EditorDocumentFill::LoadDocumentForOutput(int id) {
  const int index = m_overviewList.FindRow(id);
  if (index >= 0) {
    // If the reload fails, the overview row stays as it is and no other workstation is told.
    if (!ReloadDocument(m_current, id)) return;
    m_overviewList.UpdateRow(OverviewRowFromDocument(m_current, index));
  }
  if (LinkedWorkstation())
    NotifyDocumentText(m_overviewList, id, DocumentNoticeRecord(m_current, index));
}

void EditorDocumentFill::OpenStoredDocument(int id) {
  // Edits come in before MayReplace is asked, so that its answer can count what was just typed.
  m_exchange.Take();
  if (!m_work.MayReplace()) {
    // The editor keeps its document: the overview shows that one selected, not the one clicked.
    m_overview.SelectDocumentRow(m_document.StoredId());
    return;
  }
  const LoadedDocument loaded = LoadStoredDocument(id);
  ShowMessages(loaded.messages);
  const int lines = loaded.result;
  if (lines == 0) {
    ShowMessage("Innerhalb des gewählten Anzeigezeitraums wurden keine Dokumentdaten gefunden!");
    m_overview.SelectDocumentRow(m_document.StoredId());
    return;
  }
  MakeCurrentDocument(loaded, m_current);
  const DocumentRecord& d = m_current;
  m_overview.SelectDocument(id);
  LockDocument(id);
  // The document's type first: its panels and grid columns, which the fill then writes into.
  m_document.LoadStored(d);
  m_view.SetDocumentType(m_document.Type());
  m_conditions.ShowLine(m_document.Type());
  ReadProductTextBlocks(lines, d);

  if (State().serverClientNumber == 0) {
    // Only whether the customer still exists: today's address must not replace the recipient
    // the document was written to.
    SearchStateRecord& search = SearchState();
    search.addressSearchIdOnly = 1;
    // Cleared first, so an address found by an earlier search is not taken for this customer. The
    // id-only flag is reset right after the search, as SearchState is shared.
    search.lastFoundAddressId = 0;
    m_addresses.SearchWith(Config().ODBCKUNDENNUMMER, LongToText(d.KUNDENNR));
    search.addressSearchIdOnly = 0;
    m_status.Show(search.lastFoundAddressId != 0
                      ? std::string("Das gewählte Dokument wurde geladen.")
                      : "Die Kundennummer '" + std::to_string(d.KUNDENNR) +
                            "' wurde nicht gefunden!");
  }

  const int type = d.DOCTYPE;
  if (IsTextDocumentType(type)) {
    Outcome missing;
    // The message text is read by document id, and the editor widget gets LF line ends in place of
    // CRLF. A failure is shown, and the fill goes on.
    const std::string text = ReadDocumentText(type, id, {}, &missing).text;
    ShowFailure(missing);
    SetEditorText(m_controls.ControlAs<QTextEdit>(idc::MessageEditor),
                  QString::fromStdString(ReplaceAll(text, "\r\n", "\n")));
  }
  m_exchange.Show();
  // This comes last, when the type, recipient, grid and texts are filled, so the state kept as
  // stored is the finished one.
  m_document.KeepAsStored(m_document.Stored());
}

}  // namespace kalvo
