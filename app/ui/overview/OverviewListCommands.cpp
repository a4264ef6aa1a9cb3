#include "app/ui/overview/OverviewListCommands.h"

#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <map>
#include <optional>

#include "app/editor/EditorSave.h"
#include "app/ui/controls/WindowLayout.h"
#include "app/ui/overview/DocumentNetwork.h"
#include "app/ui/overview/OverviewModel.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/DateHelpers.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/odbc/EngineOrder.h"
#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/HeaderColumns.h"
#include "documents/OverviewColumns.h"
#include "documents/store/DocumentLookups.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/OverviewFilters.h"
#include "messaging/network/NetMessages.h"

namespace kalvo {
namespace {

// A paid dunning letter settles the invoices it lists; the later stages ask about earlier ones.
// The header query's column a sort text orders by, when it orders by that column and then by
// the unique ID, so the order is total and can be made from the rows in hand; -1 otherwise.
int SortField(const std::string& sort, bool& number) {
  const std::string dir = " XXSORTIERUNGXX";
  const std::string field = sort.substr(0, sort.find(' '));
  if (sort != field + dir && sort != field + dir + ", ID" + dir) return -1;
  const int at = OverviewQueryField(field);
  const HeaderColumn* column = FindHeaderColumn(field);
  if (at < 0 || !column) return -1;
  number = column->kind == ColumnKind::Integer || column->kind == ColumnKind::Date ||
           column->kind == ColumnKind::Amount;
  return at;
}

// The order of the store's engine, learned once per data source and table.
const odbc::EngineOrder& StoreEngineOrder(DocumentStore& store) {
  static std::map<std::string, odbc::EngineOrder> learned;
  ShowMessages(store.OpenHeaderDb());
  const std::string key = store.m_headerConnect + '\n' + store.m_headerTable;
  auto it = learned.find(key);
  if (it == learned.end())
    it = learned.emplace(key, odbc::LearnEngineOrder(store.m_dbHeader, store.m_headerTable)).first;
  store.CloseHeaderDb();
  return it->second;
}

}  // namespace

OverviewListCommands::OverviewListCommands(OverviewPart& overview, WindowLayout& layout,
                                           DocumentRecord& current, EditedDocument& document,
                                           OverviewRefill& refill)
    : m_overview(overview),
      m_layout(layout),
      m_current(current),
      m_document(document),
      m_refill(refill) {}

void OverviewListCommands::SelectRow(int row, int customerNumber) {
  OverviewPart* list = &m_overview;
  list->clearSelection();
  list->SetCurrentRow(row);
  list->SetRowSelected(row, true);
  m_document.Recipient().currentAddressId = customerNumber;
  list->SelectDocument(list->RowId(row));
}

void OverviewListCommands::Wire() {
  OverviewPart* list = &m_overview;
  list->header()->setSectionsClickable(true);
  SetupColumns();
  QObject::connect(list->header(), &QHeaderView::sectionClicked, this,
                   [this](int column) { OnColumnClick(column); });
  QObject::connect(list, &QAbstractItemView::doubleClicked, this,
                   [this](const QModelIndex& index) { OnDblClk(index.row()); });
  QObject::connect(list, &OverviewPart::rowSelectionChanged, this, [this, list] {
    const int row = list->CurrentRow();
    if (list->IsRowSelected(row)) OnItemChanged(row);
  });
}

std::vector<OverviewSelection> OverviewListCommands::SelectedDocuments() {
  m_refill.Finish();
  std::vector<OverviewSelection> rows;
  OverviewPart* list = &m_overview;
  for (int i : list->SelectedRows()) {
    OverviewSelection row;
    row.id = list->RowId(i);
    if (row.id <= 0) continue;
    row.type = DocumentTypeFromImageIndex(list->RowImage(i));
    row.dispatch = list->Rows().Text(i, 14).contains("E-Mail") ? 3 : 0;
    rows.push_back(row);
  }
  return rows;
}

void OverviewListCommands::SetupColumns() {
  // Captions and their alignment come from the rows' model.
  OverviewPart* list = &m_overview;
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
    for (int month = 1; month <= 12; ++month)
      room = std::max(room, list->fontMetrics().horizontalAdvance(QString::fromStdString(
                                FormatDateText(20260928 + (month - 9) * 100, d.time))));
    list->setColumnWidth(d.column, std::max(list->columnWidth(d.column), room + 16));
  }
}

int OverviewListCommands::UpdateRow(const OverviewRowData& r) {
  // A row written now is not replaced by a list read before it.
  m_refill.Finish();
  if (r.row < 0 || r.row >= m_overview.RowCount()) return 0;
  MarkDunnedInvoicesPaid(r, m_current);
  m_overview.Rows().WriteRow(r.row, r);
  if (r.select == 1) SelectRow(r.row, r.KUNDENNR);
  return 0;
}

void OverviewListCommands::InsertRow(const OverviewRowData& r) {
  m_refill.Finish();
  OverviewPart* list = &m_overview;
  OverviewRowData placed = r;
  // A list read after the row was stored holds it already: the row is shown once, and counted
  // once in the sums, whichever came first.
  if (const int shown = r.ID > 0 ? list->Rows().FindId(r.ID) : -1; shown >= 0) {
    const OverviewRowData before = list->Rows().RowData(shown);
    list->Sums().Add(before.DOCTYPE, before.STORNO, before.BEZAM, -before.EBETRAG);
    placed.row = shown;
  } else {
    placed.row = std::clamp(r.row, 0, list->RowCount());
    list->Rows().InsertRow(placed.row, r);
  }
  list->Sums().Add(r.DOCTYPE, r.STORNO, r.BEZAM, r.EBETRAG);
  UpdateRow(placed);
  if (r.source == 0 && LinkedWorkstation())
    NotifyDocumentStatus(*this, r.ID, OverviewRowRecord(placed), m_current.DOCTYPE);
}

void OverviewListCommands::InsertRowFromRecord(const std::string& message) {
  std::vector<std::string> fields = SplitText(message, "\t");
  if (fields.size() <= 5) return;
  const int kind = int(LeadingInteger(fields[0]));
  if (kind != 4 && kind != 5) return;
  const long long notified = LeadingInteger(fields[5]);
  if (notified <= 0 || notified > kNetNumberLimit) return;  // no document has such an ID
  const int id = int(notified);
  const int index = FindRow(id);
  const bool existing = index >= 0;
  if (!existing && kind != 4) return;
  // A notice is a peer's word only: the row shows what the store holds for that ID, as the next
  // refill would, and nothing when the store has no such document.
  const std::optional<FetchedColumns> stored = ReadOverviewColumns(id);
  if (!stored || stored->empty() || stored->front().size() != 1) return;
  OverviewRowData r = OverviewRowFromColumns(*stored, 0);
  if (r.ID != id) return;
  // The same document saved again, or a notice sent twice, is still one row.
  if (existing) {
    r.row = index;
    UpdateRow(r);
  } else {
    r.row = 0;
    r.source = 2;
    InsertRow(r);
  }
}

int OverviewListCommands::MarkDeleted(int id) {
  if (id == -1) return -1;
  m_refill.Finish();
  if (const int row = FindRow(id); row >= 0) {
    m_overview.SetRowText(row, 1, "gelöscht");
    m_overview.Rows().SetId(row, 0);
  }
  return -1;
}

void OverviewListCommands::OnColumnClick(int column) {
  DocumentStore& store = DocumentStoreDb();
  HeaderQueryInputs& overview = m_overview.Query();
  overview.ascending = overview.ascending == 0 ? 1 : 0;
  std::string sort = OverviewSortText(column);
  if (!sort.empty()) overview.headerOrder = sort;
  // The rows in hand put in the new order are what the query would give, where the list holds
  // a whole query unchanged and the engine's order can be made here; else the store is asked.
  bool number = false;
  const int field = sort.empty() ? -1 : SortField(sort, number);
  OverviewPart* list = &m_overview;
  if (field >= 0 && !m_refill.Waiting() && !m_refill.Running() &&
      list->Rows().SortLikeQuery(field, number, overview.ascending != 0, StoreEngineOrder(store))) {
    const int rows = list->RowCount();
    const int firstType = rows > 0 ? list->Rows().RowData(0).DOCTYPE : kInvoice;
    m_refill.ShowFilled(rows, 0, firstType);
    return;
  }
  m_refill.Run();
}

void OverviewListCommands::OnItemChanged(int row) {
  OverviewPart& list = m_overview;
  if (row < 0 || row >= list.RowCount()) return;
  list.SelectDocument(list.RowId(row));
  const OverviewRowData data = list.Rows().RowData(row);
  m_document.Recipient().currentAddressId = data.KUNDENNR - Config().ODBCKUNDENNRADDITION;
  int way = OverviewDispatchWay(data);
  if (way >= 0) list.SetSelectedDispatch(way);
  FollowRowType(DocumentTypeFromImageIndex(list.RowImage(row)));
}

void OverviewListCommands::FollowRowType(int type) {
  if (type != m_document.Type() && !m_document.HoldsWork()) emit documentTypeWanted(type);
}

void OverviewListCommands::OnDblClk(int row) {
  if (m_layout.GridHintShown()) m_layout.ShowGridHint(false);
  const OverviewPart& list = m_overview;
  if (row < 0) row = list.CurrentRow();
  const int id = list.RowDocument(row);
  if (id == 0) {
    QApplication::beep();
    return;
  }
  emit storedDocumentChosen(id);
}

int OverviewListCommands::FindRow(int id) {
  m_refill.Finish();
  return m_overview.Rows().FindId(id);
}

OverviewInvoices OverviewListCommands::CollectInvoices() {
  m_refill.Finish();
  OverviewInvoices out;
  const OverviewPart* list = &m_overview;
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
