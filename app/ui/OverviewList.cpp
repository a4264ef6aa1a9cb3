/*
 * Runs the main dialog's document list: it writes, inserts and finds rows, sorts them on a column
 * click and loads a double-clicked document into the editor. A refill may still be under way, so
 * functions that find, change or collect rows finish it first; otherwise their row numbers could
 * belong to a list about to be replaced. Local saves and notices from other workstations share the
 * same insert and update path, and the row's source field decides whether a notice goes out.
 * Selecting or opening a document also changes shared dialog state: the selected document, the
 * recipient's address ID and possibly the editor's document type.
 */
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"
#include "output/OutputState.h"
#include "app/ui/OverviewList.h"

#include <QApplication>
#include <QHeaderView>
#include <QTextEdit>
#include <algorithm>
#include <map>

#include "data/odbc/EngineOrder.h"
#include "documents/DocumentRecord.h"
#include "documents/HeaderColumns.h"
#include "documents/DocumentValues.h"
#include "documents/OverviewRowPositions.h"
#include "documents/SideTexts.h"
#include "documents/StoredDocumentLoad.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "app/ui/AddressSearchCommands.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/WindowLayout.h"
#include "app/ui/EditorDocumentFill.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/EditorWork.h"
#include "app/ui/OverviewPart.h"
#include "app/ui/PrintCommands.h"
#include "core/DateHelpers.h"
#include "messaging/network/NetMessages.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/SearchState.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// A paid dunning letter settles the invoices it lists; the later stages ask about earlier ones.
void MarkDunnedInvoicesPaid(const OverviewRowData& r, const DocumentRecord& current) {
  // A BEZAM of 0 means no payment date, so there is nothing to pass on to the invoices.
  if (r.BEZAM == 0 || !r.markInvoicesPaid) return;
  if (r.DOCTYPE == kDunning1) {
    ShowMessages(SetDocumentPaid(1, r.BEZAM, current).messages);
  } else if ((r.DOCTYPE == kDunning2 || r.DOCTYPE == kDunning3) && r.askEarlierDunning &&
             r.askEarlierDunning2) {
    // The reminder about earlier letters follows only when at least one document was really
    // marked; with a count of 0 the messages of the call are all the user sees.
    const MarksWritten paid = SetDocumentPaid(r.DOCTYPE, r.BEZAM, current);
    ShowMessages(paid.messages);
    if (paid.count == 0) return;
    ShowMessage(r.DOCTYPE == kDunning2
                    ? "Bitte überprüfen Sie ob dieser Kunde auch eine 1. Mahnung erhalten hat.\n"
                      "Wenn 'Ja', dann setzen Sie den Bezahltstatus der 1. Mahnung auf das Bezahltdatum!"
                    : "Bitte überprüfen Sie ob dieser Kunde auch eine 1. Mahnung oder 2. Mahnung "
                      "erhalten hat.\nWenn 'Ja', dann setzen Sie den Bezahltstatus der 1. Mahnung "
                      "und der 2. Mahnung auf das Bezahltdatum!");
  }
}

// The old selection is cleared first so that just this row stays selected. The row is made current
// before it is selected, because the selection handler looks at the current row and acts only if
// that one is selected.
void SelectRow(CKentoDlg& dlg, int row, int customerNumber) {
  OverviewPart* list = dlg.Overview();
  list->clearSelection();
  list->SetCurrentRow(row);
  list->SetRowSelected(row, true);
  dlg.Recipient().Set(&RecipientValues::CurrentAddressId, customerNumber);
  list->SelectDocument(list->RowId(row));
}

void WireOverview(CKentoDlg& dlg) {
  OverviewPart* list = dlg.Overview();
  list->header()->setSectionsClickable(true);
  SetupOverviewColumns(dlg);
  QObject::connect(list->header(), &QHeaderView::sectionClicked, &dlg,
                   [&dlg](int column) { OnOverviewColumnClick(dlg, column); });
  QObject::connect(list, &QAbstractItemView::doubleClicked, &dlg,
                   [&dlg](const QModelIndex& index) { OnOverviewDblClk(dlg, index.row()); });
  QObject::connect(list, &OverviewPart::rowSelectionChanged, &dlg, [&dlg, list] {
    // Clearing the selection raises this signal too; the test keeps such a change from being taken
    // for a newly chosen document.
    const int row = list->CurrentRow();
    if (list->IsRowSelected(row)) OnOverviewItemChanged(dlg, row);
  });
}

// The header query's column a sort text orders by, when it orders by that column and then by
// the unique ID, so the order is total and can be made from the rows in hand; -1 otherwise.
int SortField(const std::string& sort, bool& number) {
  // Two forms pass: the column with the direction mark, or the same followed by ID with its mark.
  // "DOCNR XXSORTIERUNGXX, ID XXSORTIERUNGXX" gives the field DOCNR, whereas a second column other
  // than ID gives -1 and leaves the sorting to the store.
  const std::string dir = " XXSORTIERUNGXX";
  const std::string field = sort.substr(0, sort.find(' '));
  if (sort != field + dir && sort != field + dir + ", ID" + dir) return -1;
  const int at = OverviewQueryField(field);
  const HeaderColumn* column = FindHeaderColumn(field);
  if (at < 0 || !column) return -1;
  // Tells the caller to compare by value and not as text, where 10 would come before 9.
  number = column->kind == ColumnKind::Integer || column->kind == ColumnKind::Date ||
           column->kind == ColumnKind::Amount;
  return at;
}

// The order of the store's engine, learned once per data source and table.
const odbc::EngineOrder& StoreEngineOrder(DocumentStore& store) {
  // Entries are never removed and a std::map does not move its elements, so the returned reference
  // stays valid when further tables are learned.
  static std::map<std::string, odbc::EngineOrder> learned;
  ShowMessages(store.OpenHeaderDb());
  // The line break keeps connection text and table name apart, so that two different pairs do not
  // run together into one key.
  const std::string key = store.m_strHeaderConnect + '\n' + store.m_strHeaderTable;
  auto it = learned.find(key);
  if (it == learned.end())
    it = learned.emplace(key, odbc::LearnEngineOrder(store.m_dbHeader, store.m_strHeaderTable)).first;
  store.CloseHeaderDb();
  return it->second;
}

}  // namespace

void RegisterOverviewList() {
  CKentoDlg::RegisterControlWiring(WireOverview);
  CKentoDlg::RegisterCommand(cmd::RefillOverview, RefillOverview);
}

std::vector<OverviewSelection> SelectedOverviewDocuments(CKentoDlg& dlg) {
  FinishOverviewRefill(dlg);
  std::vector<OverviewSelection> rows;
  OverviewPart* list = dlg.Overview();
  for (int i : list->SelectedRows()) {
    OverviewSelection row;
    row.id = list->RowId(i);
    // Rows marked as deleted keep their place in the list with ID 0, so they are left out here
    // even when selected.
    if (row.id <= 0) continue;
    row.type = DocumentTypeFromImageIndex(list->RowImage(i));
    // The dispatch is read from the displayed text of column 14: 3 if it contains "E-Mail",
    // otherwise 0. Changing that caption changes what the batch commands receive.
    row.dispatch = list->Rows().Text(i, 14).contains("E-Mail") ? 3 : 0;
    rows.push_back(row);
  }
  return rows;
}

void SetupOverviewColumns(CKentoDlg& dlg) {
  // Captions and their alignment come from the rows' model.
  OverviewPart* list = dlg.Overview();
  list->Rows().Clear();
  for (int c = 0; c < kOverviewColumnCount; ++c)
    list->setColumnWidth(c, OverviewColumnWidth(Config().ODBCPROTADRAUSWAHLPOS, c));
  // The configured widths were measured for another font: a date (with its time) is not cut.
  const struct {
    int column, time;
  } dates[] = {{10, 235959}, {13, 0}};
  for (const auto& d : dates) {
    if (list->columnWidth(d.column) == 0) continue;  // hidden by the configuration
    int room = 0;
    // Measures one date per month, from 20260128 (20260928 - 800) to 20261228 (20260928 + 300),
    // and keeps the widest, as month texts or digits may differ in width. Day 28 exists in every
    // month.
    for (int month = 1; month <= 12; ++month)
      room = std::max(room, list->fontMetrics().horizontalAdvance(QString::fromStdString(
                                FormatDateText(20260928 + (month - 9) * 100, d.time))));
    // Only ever widens: a configured width larger than the measured text plus 16 pixels stays.
    list->setColumnWidth(d.column, std::max(list->columnWidth(d.column), room + 16));
  }
}

int UpdateOverviewRow(CKentoDlg& dlg, const OverviewRowData& r) {
  // A row written now is not replaced by a list read before it.
  FinishOverviewRefill(dlg);
  // Also catches the -1 of a search that found no row. The result is 0 either way, so the caller
  // cannot tell from it whether a row was written.
  if (r.row < 0 || r.row >= dlg.Overview()->RowCount()) return 0;
  MarkDunnedInvoicesPaid(r, dlg.CurrentDocument());
  dlg.Overview()->Rows().WriteRow(r.row, r);
  if (r.select == 1) SelectRow(dlg, r.row, r.KUNDENNR);
  return 0;
}

void InsertOverviewRow(CKentoDlg& dlg, const OverviewRowData& r) {
  FinishOverviewRefill(dlg);
  OverviewPart* list = dlg.Overview();
  // The totals are raised here and not in UpdateOverviewRow, which this function calls as well, so
  // a changed row is not added a second time.
  list->Sums().Add(r.DOCTYPE, r.STORNO, r.BEZAM, r.EBETRAG);
  // Out-of-range positions are moved to the nearest end: -1 becomes 0, and 99 in a list of 40 rows
  // becomes 40, which appends. The update below needs this corrected position, hence the copy.
  const int at = std::clamp(r.row, 0, list->RowCount());
  list->Rows().InsertRow(at, r);
  OverviewRowData placed = r;
  placed.row = at;
  UpdateOverviewRow(dlg, placed);
  // Only rows with source 0 are announced. Rows that came in as a notice carry 2, which stops
  // workstations from sending the same notice back and forth.
  if (r.source == 0 && LinkedWorkstation())
    NotifyDocumentStatus(dlg, r.ID, OverviewRowRecord(placed),
                                                dlg.CurrentDocument().DOCTYPE);
}

void InsertOverviewRowFromRecord(CKentoDlg& dlg, const std::string& message) {
  std::vector<std::string> fields = SplitText(message, "\t");
  if (fields.size() <= 2) return;
  const int kind = int(LeadingInteger(fields[0]));
  if (fields.size() <= 5) return;
  // Read as long long and checked against the limit before it is narrowed, so an oversized number
  // cannot turn into the ID of some other document.
  const long long notified = LeadingInteger(fields[5]);
  if (notified <= 0 || notified > kNetNumberLimit) return;  // no document has such an ID
  const int id = int(notified);
  const int index = FindOverviewRow(dlg, id);
  const bool existing = index >= 0;
  // Kind 4 may add a row, kind 5 only changes one. A kind 5 for a document the list does not show
  // is dropped; a kind 4 for one it does show is handled as a change.
  if (kind != 4 && kind != 5) return;
  if (!existing && kind != 4) return;
  OverviewRowData r;
  if (!ParseOverviewRowRecord(fields, kind == 4 ? 7 : 6, r)) return;
  // A notice of a document the list already shows changes its row: the same document saved
  // again, or a notice sent twice, is still one row.
  if (kind == 5 || existing) {
    // Set after parsing, since the row number has to be this list's own. With select at 0 the
    // notice leaves the user's selection alone.
    r.row = index;
    r.select = 0;
    UpdateOverviewRow(dlg, r);
  } else {
    r.source = 2;
    r.MAHNUNG = 0;
    InsertOverviewRow(dlg, r);
  }
}

// Keeps the row visible but takes its ID away, so later searches by ID and the batch selection
// pass over it. The result is -1 in every case.
int MarkDocumentDeleted(CKentoDlg& dlg, int id) {
  if (id == -1) return -1;
  FinishOverviewRefill(dlg);
  if (const int row = FindOverviewRow(dlg, id); row >= 0) {
    dlg.Overview()->SetRowText(row, 1, "gelöscht");
    dlg.Overview()->Rows().SetId(row, 0);
  }
  return -1;
}

void OnOverviewColumnClick(CKentoDlg& dlg, int column) {
  DocumentStore& store = DocumentStoreDb();
  HeaderQueryInputs& overview = dlg.Overview()->Query();
  // The direction flips on every click, also when another column is clicked. A column without a
  // sort text keeps the previous order and merely reverses it.
  overview.m_bAscending = overview.m_bAscending == 0 ? 1 : 0;
  std::string sort = OverviewSortText(column);
  if (!sort.empty()) overview.m_strHeaderOrder = sort;
  // The rows in hand put in the new order are what the query would give, where the list holds
  // a whole query unchanged and the engine's order can be made here; else the store is asked.
  bool number = false;
  const int field = sort.empty() ? -1 : SortField(sort, number);
  OverviewPart* list = dlg.Overview();
  // The order of the tests matters: SortLikeQuery rearranges the rows, so it comes last, and the
  // engine's order, which opens the store, is fetched only once the cheaper tests have passed. If
  // it declines, the refill below does the work.
  if (field >= 0 && store.GetReportKind() == 0 && !OverviewRefillWaiting(dlg) &&
      !OverviewRefillRunning(dlg) &&
      list->Rows().SortLikeQuery(field, number, overview.m_bAscending != 0, StoreEngineOrder(store))) {
    const int rows = list->RowCount();
    const int firstType = rows > 0 ? list->Rows().RowData(0).DOCTYPE : kInvoice;
    ShowFilledOverview(dlg, rows, 0, firstType);
    return;
  }
  RefillOverview(dlg);
}

void OnOverviewItemChanged(CKentoDlg& dlg, int row) {
  const OverviewPart* list = dlg.Overview();
  if (row < 0 || row >= list->RowCount()) return;
  dlg.Overview()->SelectDocument(list->RowId(row));
  const OverviewRowData data = list->Rows().RowData(row);
  // Reverses the offset used by the customer filter: KUNDENNR 10120 with an offset of 10000 gives
  // address 120.
  dlg.Recipient().Set(&RecipientValues::CurrentAddressId, data.KUNDENNR - Config().ODBCKUNDENNRADDITION);
  int way = OverviewDispatchWay(data);
  if (way >= 0) dlg.Overview()->SetSelectedDispatch(way);
  int type = DocumentTypeFromImageIndex(list->RowImage(row));
  // The editor's type follows the selected row only while the editor holds no work, so browsing
  // the list does not alter a document being written.
  if (type != dlg.DocumentType() && !EditorHoldsWork(dlg)) dlg.SetDocumentType(type);
}

void OnOverviewDblClk(CKentoDlg& dlg, int row) {
  if (dlg.Arrangement().GridHintShown()) dlg.Arrangement().ShowGridHint(false);
  const OverviewPart* list = dlg.Overview();
  // A negative row stands for the current one, so the function can be called without a clicked
  // position.
  if (row < 0) row = list->CurrentRow();
  const int id = list->RowDocument(row);
  if (id == 0) {
    QApplication::beep();
    return;
  }
  // Must stay ahead of the load, because from there on the current document is replaced.
  if (!MayReplaceEditorWork(dlg)) return;
  const LoadedDocument loaded = LoadStoredDocument(id);
  ShowMessages(loaded.messages);
  MakeCurrentDocument(loaded, dlg.CurrentDocument());
  const int lines = loaded.result;
  if (lines == 0) {
    ShowMessage("Innerhalb des gewählten Anzeigezeitraums wurden keine Dokumentdaten gefunden!");
    return;
  }
  const DocumentRecord& d = dlg.CurrentDocument();
  dlg.Conditions().NoteOpenedDocument(GetDocumentNumberLabel(d.DOCTYPE, d.DOCNR));
  dlg.Overview()->SelectDocument(id);
  LockDocument(id);
  // A cancelled document opens under the cancellation type, while the text handling further down
  // goes by the stored DOCTYPE.
  dlg.SetDocumentType(d.STORNO ? kCancellationInvoice : d.DOCTYPE);
  dlg.UpdateConditionsLine();
  ReadProductTextBlocks(dlg, lines);
  dlg.Recipient().Set(&RecipientValues::CurrentAddressId, int(d.KUNDENNR - Config().ODBCKUNDENNRADDITION));

  if (State().ServerClientNumber == 0) {
    // Only whether the customer still exists: today's address must not replace the recipient
    // the document was written to.
    SearchStateRecord& search = SearchState();
    search.AddressSearchIdOnly = 1;
    // Reset before the search so that the hit of an earlier search is not taken for this customer.
    // The ID-only switch is turned off right afterwards, as the search state is shared with other
    // searches.
    search.LastFoundAddressId = 0;
    dlg.AddressSearch().SearchWith(Config().ODBCKUNDENNUMMER, LongToText(d.KUNDENNR));
    search.AddressSearchIdOnly = 0;
    dlg.ShowStatus(search.LastFoundAddressId != 0
                       ? std::string("Das gewählte Dokument wurde geladen.")
                       : "Die Kundennummer '" + std::to_string(d.KUNDENNR) + "' wurde nicht gefunden!");
  }

  const int type = d.DOCTYPE;
  if (IsTextDocumentType(type)) {
    Outcome missing;
    const std::string text = ReadDocumentText(type, id, {}, &missing).text;
    ShowFailure(missing);
    dlg.MessageEditor()->setPlainText(QString::fromStdString(ReplaceAll(text, "\r\n", "\n")));
    if (type == kEmail || type == kLetter) dlg.SetText(&WindowTexts::m_strSubject, d.AMERKUNG);
    // A receipt uses the subject field for its amount, so the text stored in AMERKUNG is shown
    // there only for e-mails and letters.
    if (type == kReceipt)
      dlg.SetText(&WindowTexts::m_strSubject, FormatFixed(d.EBETRAG, AmountDecimals));
    if (type == kReceipt) dlg.SetText(&WindowTexts::m_strDate, FormatDateText(d.DOCDATUM, 0));
    dlg.Recipient().Set(&RecipientValues::m_nAddressDate, d.SELDATUM);
    dlg.Recipient().Set(&RecipientValues::m_astrVar, {d.VAR1, d.VAR2, d.VAR3, d.VAR4, d.VAR5});
    dlg.UpdateData(false);
  }
  // Has to come last: what the steps above put into the editor is then taken as the stored state
  // and not as unsaved work.
  KeepEditorWorkAsStored(dlg, id);
}

int FindOverviewRow(CKentoDlg& dlg, int id) {
  FinishOverviewRefill(dlg);
  return dlg.Overview()->Rows().FindId(id);
}

// Copies every row as displayed, including those marked as deleted, and takes the totals from the
// list's running sums without adding them up again.
OverviewInvoices CollectOverviewInvoices(CKentoDlg& dlg) {
  FinishOverviewRefill(dlg);
  OverviewInvoices out;
  const OverviewPart* list = dlg.Overview();
  out.rows.reserve(size_t(list->RowCount()));
  for (int i = 0; i < list->RowCount(); ++i) {
    OverviewListRow row;
    row.imageIndex = list->RowImage(i);
    for (int c = 0; c < kOverviewColumnCount; ++c) row.columns[size_t(c)] = list->RowText(i, c);
    out.rows.push_back(row);
  }
  out.invoiceTotal = list->Sums().invoiceTotal;
  out.paidTotal = list->Sums().paidTotal;
  return out;
}

}  // namespace kalvo
