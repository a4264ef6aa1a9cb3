#include "app/ui/CommandRegistration.h"
#include "output/OutputState.h"
#include "app/ui/OverviewList.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTextEdit>
#include <QTreeWidget>
#include <array>
#include <map>
#include <optional>

#include "documents/DocumentRecord.h"
#include "documents/DocumentValues.h"
#include "documents/SideTexts.h"
#include "documents/DocumentLoading.h"
#include "documents/store/DocumentMarks.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/ReportAggregation.h"
#include "app/ui/AddressSearchCommands.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentLoad.h"
#include "app/ui/DocumentNetwork.h"
#include "app/ui/EditorWork.h"
#include "app/ui/PrintCommands.h"
#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "data/SearchState.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

constexpr int kIdRole = Qt::UserRole;        // the document ID; 0 once deleted
constexpr int kImageRole = Qt::UserRole + 1;  // index in image list 1

// Image list 1 as the overview uses it: one small picture per index, coloured by kind.
const QIcon& StateIcon(int index) {
  static std::map<int, QIcon> icons;
  auto it = icons.find(index);
  if (it != icons.end()) return it->second;
  static const unsigned kColours[] = {0x000080, 0xFF0000, 0xFF0000, 0x008000, 0x00FFFF, 0xFF00FF,
                                      0x808080, 0x808000, 0x008080, 0xFFFF00, 0x800000, 0xFF0000,
                                      0xFF0000, 0x00A000, 0x00A000, 0x008080, 0xFF0000, 0x00A000,
                                      0x404040, 0x0000FF, 0x404040, 0x404040, 0x202020, 0xFF3700};
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  unsigned c = kColours[size_t(index) % std::size(kColours)];
  p.fillRect(2, 2, 12, 12, QColor(int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255));
  p.end();
  return icons.emplace(index, QIcon(pm)).first->second;
}

int ScreenWidth() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1280;
}

// A row of the overview. It keeps its column texts, state picture and document ID itself and
// takes its columns' alignment from the column table: a refill builds tens of thousands of rows,
// and the generic item stores every value as a variant in a list that grows column by column.
class OverviewRowItem : public QTreeWidgetItem {
 public:
  using Texts = std::array<QString, kOverviewColumnCount>;
  OverviewRowItem() {
    // The item counts as many columns as the list: a change repaints the whole row.
    QTreeWidgetItem::setData(kOverviewColumnCount - 1, Qt::DisplayRole, QVariant());
  }
  QVariant data(int column, int role) const override {
    if (column == 0) {
      if (role == kIdRole && id_) return *id_;
      if (role == kImageRole && image_) return *image_;
      if (role == Qt::DecorationRole && image_ && ownIcon_) return StateIcon(*image_);
    }
    if (column >= 0 && column < kOverviewColumnCount) {
      if (role == Qt::DisplayRole || role == Qt::EditRole) return texts_[size_t(column)];
      if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            (OverviewColumns()[size_t(column)].rightAligned ? Qt::AlignRight : Qt::AlignLeft) |
            Qt::AlignVCenter);
    }
    return QTreeWidgetItem::data(column, role);
  }
  void setData(int column, int role, const QVariant& value) override {
    if (column == 0 && (role == kIdRole || role == kImageRole)) {
      std::optional<int>& kept = role == kIdRole ? id_ : image_;
      if (kept == value.toInt()) return;
      kept = value.toInt();
      emitDataChanged();
      return;
    }
    if (column == 0 && role == Qt::DecorationRole) ownIcon_ = false;
    if (column >= 0 && column < kOverviewColumnCount &&
        (role == Qt::DisplayRole || role == Qt::EditRole)) {
      QString text = value.toString();
      if (text == texts_[size_t(column)]) return;
      texts_[size_t(column)] = std::move(text);
      emitDataChanged();
      return;
    }
    QTreeWidgetItem::setData(column, role, value);
  }
  // The whole row at once: its texts, its state picture and its document ID.
  void SetRow(Texts&& texts, int image, int id) {
    texts_ = std::move(texts);
    image_ = image;
    ownIcon_ = true;
    id_ = id;
    emitDataChanged();
  }

 private:
  Texts texts_;
  std::optional<int> id_, image_;
  bool ownIcon_ = false;  // the picture is the state image's
};

void WriteRowItem(QTreeWidgetItem* item, const OverviewRowData& r) {
  const int image = OverviewStateImage(r.DOCTYPE, r.STORNO, r.BEZAM);
  const OverviewColumnTexts texts = OverviewRowTexts(r);
  OverviewRowItem::Texts shown;
  for (int c = 1; c < kOverviewColumnCount; ++c)
    shown[size_t(c)] = QString::fromStdString(texts[size_t(c)]);
  if (auto* row = dynamic_cast<OverviewRowItem*>(item)) {
    row->SetRow(std::move(shown), image, r.ID);
    return;
  }
  for (int c = 0; c < kOverviewColumnCount; ++c) item->setText(c, shown[size_t(c)]);
  item->setIcon(0, StateIcon(image));
  item->setData(0, kImageRole, image);
  item->setData(0, kIdRole, r.ID);
}

// A paid dunning letter settles the invoices it lists; the later stages ask about earlier ones.
void MarkDunnedInvoicesPaid(const OverviewRowData& r) {
  if (r.BEZAM == 0 || !r.markInvoicesPaid) return;
  if (r.DOCTYPE == kDunning1) {
    SetDocumentPaid(1, r.BEZAM);
  } else if ((r.DOCTYPE == kDunning2 || r.DOCTYPE == kDunning3) && r.askEarlierDunning &&
             r.askEarlierDunning2) {
    if (SetDocumentPaid(r.DOCTYPE, r.BEZAM) == 0) return;
    ShowMessage(r.DOCTYPE == kDunning2
                    ? "Bitte überprüfen Sie ob dieser Kunde auch eine 1. Mahnung erhalten hat.\n"
                      "Wenn 'Ja', dann setzen Sie den Bezahltstatus der 1. Mahnung auf das Bezahltdatum!"
                    : "Bitte überprüfen Sie ob dieser Kunde auch eine 1. Mahnung oder 2. Mahnung "
                      "erhalten hat.\nWenn 'Ja', dann setzen Sie den Bezahltstatus der 1. Mahnung "
                      "und der 2. Mahnung auf das Bezahltdatum!");
  }
}

void SelectRow(CKentoDlg& dlg, QTreeWidgetItem* item, int customerNumber) {
  QTreeWidget* list = dlg.Overview();
  list->clearSelection();
  list->setCurrentItem(item);
  item->setSelected(true);
  dlg.CurrentAddressId = customerNumber;
  DocumentStoreDb().m_nSelectedDocId = item->data(0, kIdRole).toInt();
}

OverviewRowData RowFromQuery(const DocumentStore& store, int r) {
  // Positions in OverviewHeaderColumns().
  auto text = [&](int c) { return store.HeaderValue(r, c); };
  auto i = [&](int c) { return int(LeadingInteger(text(c))); };
  auto d = [&](int c) { return LeadingDecimal(text(c)); };
  OverviewRowData row;
  row.source = 1;
  row.askEarlierDunning = 1;
  row.row = r;
  row.ID = i(0);
  row.DOCTYPE = i(1);
  row.DOCNR = i(2);
  row.DOCDATUM = i(3);
  row.NAME1 = text(4), row.NAME2 = text(5), row.NAME3 = text(6);
  row.LAND = i(8);
  row.PLZ = text(9), row.ORT = text(10);
  row.KUNDENNR = i(11);
  row.BEZAHLTU = i(14);
  row.EBETRAG = d(16);
  row.BEZAM = i(18);
  row.VERSAND = i(19);
  row.STORNO = i(21);
  row.HANDY = text(22), row.EMAIL = text(23);
  row.DOCZEIT = i(24);
  row.MAHNUNG = i(25);
  row.AUSGABE = i(26);
  row.KOPIEVER = i(27);
  row.ZEICHEN1 = d(29);
  row.remark = OverviewRemark(row.DOCTYPE, std::string(text(20)), std::string(text(31)));
  return row;
}

void WireOverview(CKentoDlg& dlg) {
  QTreeWidget* list = dlg.Overview();
  list->setSortingEnabled(false);
  list->setAllColumnsShowFocus(true);
  list->setRootIsDecorated(false);
  list->header()->setSectionsClickable(true);
  SetupOverviewColumns(dlg);
  QObject::connect(list->header(), &QHeaderView::sectionClicked, &dlg,
                   [&dlg](int column) { OnOverviewColumnClick(dlg, column); });
  QObject::connect(list, &QTreeWidget::itemDoubleClicked, &dlg,
                   [&dlg](QTreeWidgetItem* item, int) { OnOverviewDblClk(dlg, item); });
  QObject::connect(list, &QTreeWidget::itemSelectionChanged, &dlg, [&dlg, list] {
    QTreeWidgetItem* item = list->currentItem();
    if (item && item->isSelected()) OnOverviewItemChanged(dlg, item);
  });
}

}  // namespace

void RegisterOverviewList() {
  CKentoDlg::RegisterControlWiring(WireOverview);
  CKentoDlg::RegisterCommand(kCmdRefillOverview, RefillOverview);
  PrintCommandHooks().overviewInvoices = CollectOverviewInvoices;
}

std::vector<OverviewSelection> SelectedOverviewDocuments(CKentoDlg& dlg) {
  std::vector<OverviewSelection> rows;
  QTreeWidget* list = dlg.Overview();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (!item->isSelected()) continue;
    OverviewSelection row;
    row.id = item->data(0, kIdRole).toInt();
    if (row.id <= 0) continue;
    row.type = DocumentTypeFromImageIndex(OverviewRowImage(item));
    row.dispatch = item->text(14).contains("E-Mail") ? 3 : 0;
    rows.push_back(row);
  }
  return rows;
}

void SetupOverviewColumns(CKentoDlg& dlg) {
  QTreeWidget* list = dlg.Overview();
  list->clear();
  list->setColumnCount(kOverviewColumnCount);
  QStringList captions;
  for (const OverviewColumn& c : OverviewColumns()) captions << QString::fromUtf8(c.caption);
  list->setHeaderLabels(captions);
  const auto& columns = OverviewColumns();
  for (int c = 0; c < kOverviewColumnCount; ++c) {
    list->headerItem()->setTextAlignment(
        c, (columns[size_t(c)].rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    list->setColumnWidth(c, OverviewColumnWidth(Config().ODBCPROTADRAUSWAHLPOS, c));
  }
  list->setIconSize(QSize(16, 16));
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
}

int UpdateOverviewRow(CKentoDlg& dlg, const OverviewRowData& r) {
  if (r.row < 0) return 0;
  QTreeWidgetItem* item = dlg.Overview()->topLevelItem(r.row);
  if (!item) return 0;
  MarkDunnedInvoicesPaid(r);
  WriteRowItem(item, r);
  if (r.select == 1) SelectRow(dlg, item, r.KUNDENNR);
  return 0;
}

void InsertOverviewRow(CKentoDlg& dlg, const OverviewRowData& r) {
  OverviewState().sums.Add(r.DOCTYPE, r.STORNO, r.BEZAM, r.EBETRAG);
  QTreeWidget* list = dlg.Overview();
  int at = std::clamp(r.row, 0, list->topLevelItemCount());
  auto* item = new OverviewRowItem;
  item->setData(0, kIdRole, r.ID);
  list->insertTopLevelItem(at, item);
  OverviewRowData placed = r;
  placed.row = at;
  UpdateOverviewRow(dlg, placed);
  if (r.source == 0 && LinkedWorkstation())
    NotifyDocumentStatus(dlg, r.ID, OverviewRowRecord(placed),
                                                CurrentDocument().DOCTYPE);
}

void RefillOverview(CKentoDlg& dlg) {
  DocumentStore& store = DocumentStoreDb();
  QTreeWidget* list = dlg.Overview();
  const int kind = store.GetReportKind();
  if (kind == 0) list->clear();
  store.OpenHeaderDb();
  store.m_astrHeaderSelect = OverviewHeaderColumns();
  if (store.m_strHeaderOrder.empty()) store.m_strHeaderOrder = "ID";
  if (kind == kReportTopCustomers || kind == kReportTopDebtors)
    SetTopListInputs(store, kind, Config().ODBCPROTADRTOP != 0);
  const int rows = store.QueryHeaders(Config().MAXDOKUSANZEIGEN);
  if (kind == 20 || kind == 21 || kind == 23 || kind == 24) {
    if (kind == 20 || kind == 21) store.AddMonthlyTotals(kind == 21 ? 1 : 0);
    else store.FillTopList();
    store.CloseHeaderDb();
    return;
  }

  OverviewState().sums = OverviewSums();
  // One batch of rows: the list lays itself out once, and no row change is announced per row.
  const QSignalBlocker quiet(list);
  list->setUpdatesEnabled(false);
  QList<QTreeWidgetItem*> items;
  items.reserve(rows);
  for (int r = 0; r < rows; ++r) {
    OverviewRowData row = RowFromQuery(store, r);
    OverviewState().sums.Add(row.DOCTYPE, row.STORNO, row.BEZAM, row.EBETRAG);
    auto* item = new OverviewRowItem;
    WriteRowItem(item, row);
    items.push_back(item);
  }
  const int offset = list->topLevelItemCount();
  list->insertTopLevelItems(offset, items);
  list->setUpdatesEnabled(true);
  const int firstType = rows > 0 ? int(LeadingInteger(store.HeaderValue(0, 1))) : kInvoice;
  store.CloseHeaderDb();

  dlg.ShowStatus(OverviewSummaryText(rows, OverviewState().sums, ScreenWidth(),
                                     OverviewState().OverviewView),
                 0);
  // Typed or loaded lines keep their type: the title always names what a save would store.
  if (!EditorHoldsWork(dlg)) dlg.SetDocumentType(firstType);
  dlg.UpdateData(false);
  if (rows > 0) {
    QTreeWidgetItem* first = list->topLevelItem(offset);
    list->setCurrentItem(first);
    first->setSelected(true);
    // The selection of the first row is announced once the signals are back.
    QMetaObject::invokeMethod(&dlg, [&dlg, list] {
      if (QTreeWidgetItem* item = list->currentItem(); item && item->isSelected())
        OnOverviewItemChanged(dlg, item);
    }, Qt::QueuedConnection);
  }
  list->viewport()->update();
  ShowAllLocks();
}

void InsertOverviewRowFromRecord(CKentoDlg& dlg, const std::string& message) {
  std::vector<std::string> fields = SplitText(message, "\t");
  if (fields.size() <= 2) return;
  const int kind = int(LeadingInteger(fields[0]));
  if (fields.size() <= 5) return;
  const int id = int(LeadingInteger(fields[5]));
  int index = -1;
  QTreeWidgetItem* existing = FindOverviewRow(dlg, id, &index);
  if (kind != 4 && kind != 5) return;
  if (!existing && kind != 4) return;
  OverviewRowData r;
  if (!ParseOverviewRowRecord(fields, kind == 4 ? 7 : 6, r)) return;
  // A notice of a document the list already shows changes its row: the same document saved
  // again, or a notice sent twice, is still one row.
  if (kind == 5 || existing) {
    r.row = index;
    r.select = 0;
    UpdateOverviewRow(dlg, r);
  } else {
    r.source = 2;
    r.MAHNUNG = 0;
    InsertOverviewRow(dlg, r);
  }
}

int MarkDocumentDeleted(CKentoDlg& dlg, int id) {
  if (id == -1) return -1;
  if (QTreeWidgetItem* item = FindOverviewRow(dlg, id)) {
    item->setText(1, QString::fromUtf8("gelöscht"));
    item->setData(0, kIdRole, 0);
  }
  return -1;
}

void OnOverviewColumnClick(CKentoDlg& dlg, int column) {
  DocumentStore& store = DocumentStoreDb();
  store.m_bAscending = store.m_bAscending == 0 ? 1 : 0;
  std::string sort = OverviewSortText(column);
  if (!sort.empty()) store.m_strHeaderOrder = sort;
  RefillOverview(dlg);
}

void OnOverviewItemChanged(CKentoDlg& dlg, QTreeWidgetItem* item) {
  if (!item) return;
  DocumentStoreDb().m_nSelectedDocId = item->data(0, kIdRole).toInt();
  dlg.CurrentAddressId =
      int(LeadingInteger(item->text(2).toStdString()) - Config().ODBCKUNDENNRADDITION);
  int way = DispatchFromText(item->text(14).toStdString());
  if (way >= 0) SelectedDispatch() = way;
  int type = DocumentTypeFromImageIndex(OverviewRowImage(item));
  if (type != dlg.DocumentType && !EditorHoldsWork(dlg)) dlg.SetDocumentType(type);
}

void OnOverviewDblClk(CKentoDlg& dlg, QTreeWidgetItem* item) {
  if (dlg.GridHintShown) dlg.ShowGridHint(false);
  QTreeWidget* list = dlg.Overview();
  if (!item) item = list->currentItem();
  // The own lock mark does not hide the ID; another workstation's lock does.
  const int id = item ? int(LeadingInteger(ReplaceAll(item->text(1).toStdString(), "°°", ""))) : 0;
  if (id == 0) {
    QApplication::beep();
    return;
  }
  const int lines = LoadDocument(id);
  if (lines == 0) {
    ShowMessage("Innerhalb des gewählten Anzeigezeitraums wurden keine Dokumentdaten gefunden!");
    return;
  }
  DocumentRecord& d = CurrentDocument();
  dlg.LastOpenedDocumentLabel = GetDocumentNumberLabel(d.DOCTYPE, d.DOCNR);
  DocumentStoreDb().m_nSelectedDocId = id;
  LockDocument(id);
  dlg.SetDocumentType(d.STORNO ? kCancellationInvoice : d.DOCTYPE);
  dlg.UpdateConditionsLine();
  ReadProductTextBlocks(dlg, lines);
  dlg.CurrentAddressId = int(d.KUNDENNR - Config().ODBCKUNDENNRADDITION);

  if (State().ServerClientNumber == 0) {
    // Only whether the customer still exists: today's address must not replace the recipient
    // the document was written to.
    SearchStateRecord& search = SearchState();
    search.AddressSearchIdOnly = 1;
    search.LastFoundAddressId = 0;
    SearchAddressWith(dlg, Config().ODBCKUNDENNUMMER, LongToText(d.KUNDENNR));
    search.AddressSearchIdOnly = 0;
    dlg.ShowStatus(search.LastFoundAddressId != 0
                       ? std::string("Das gewählte Dokument wurde geladen.")
                       : "Die Kundennummer '" + std::to_string(d.KUNDENNR) + "' wurde nicht gefunden!");
  }

  const int type = d.DOCTYPE;
  if (IsTextDocumentType(type)) {
    ReadDocumentSideText(type, id, 0);
    dlg.MessageEditor()->setPlainText(QString::fromStdString(ReplaceAll(SideText(), "\r\n", "\n")));
    if (type == kEmail || type == kLetter) dlg.m_strSubject = d.AMERKUNG;
    if (type == kReceipt) dlg.m_strSubject = FormatFixed(d.EBETRAG, AmountDecimals);
    if (type == kReceipt) dlg.m_strDate = FormatDateText(d.DOCDATUM, 0);
    dlg.m_nAddressDate = d.SELDATUM;
    dlg.m_astrVar = {d.VAR1, d.VAR2, d.VAR3, d.VAR4, d.VAR5};
    dlg.UpdateData(false);
  }
  KeepEditorWorkAsStored(dlg);
}

QTreeWidgetItem* FindOverviewRow(CKentoDlg& dlg, int id, int* index) {
  QTreeWidget* list = dlg.Overview();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    if (item->data(0, kIdRole).toInt() == id) {
      if (index) *index = i;
      return item;
    }
  }
  if (index) *index = -1;
  return nullptr;
}

int OverviewRowId(const QTreeWidgetItem* item) { return item ? item->data(0, kIdRole).toInt() : 0; }
int OverviewRowImage(const QTreeWidgetItem* item) { return item ? item->data(0, kImageRole).toInt() : 0; }

OverviewInvoices CollectOverviewInvoices(CKentoDlg& dlg) {
  OverviewInvoices out;
  QTreeWidget* list = dlg.Overview();
  for (int i = 0; i < list->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = list->topLevelItem(i);
    OverviewListRow row;
    row.imageIndex = OverviewRowImage(item);
    for (int c = 0; c < kOverviewColumnCount; ++c) row.columns[size_t(c)] = item->text(c).toStdString();
    out.rows.push_back(row);
  }
  out.invoiceTotal = OverviewState().sums.invoiceTotal;
  out.paidTotal = OverviewState().sums.paidTotal;
  return out;
}

}  // namespace kalvo
