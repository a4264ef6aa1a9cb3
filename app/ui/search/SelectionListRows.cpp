/*
 * Lays out the selection list for address results, product results or plain column names, and
 * fills it. Each fill first sets the columns, which also empties the list, and then adds one item
 * per row, built by a small function that returns the cell texts. Signals are blocked throughout,
 * so refilling does not look like a user's selection. Items carry their source row number, which
 * stays right when the view is sorted.
 */
#include "app/ui/search/SelectionListRows.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "core/config/ConfigValues.h"
#include "data/ResultLists.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Rows sort by their text letter case aside; each keeps its result-list row as item data.
class SelectionListItem : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // The comparison is by text, so numbers sort as words: "10" comes before "9". An item that is
  // not in a list has no sort column to ask for and compares by column 0.
  bool operator<(const QTreeWidgetItem& other) const override {
    int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
  }
};

// A column without a configured entry gets width 100: with three entries, index 3 and above fall
// back.
int Width(const std::vector<std::string>& widths, size_t i) {
  return i < widths.size() ? int(LeadingInteger(widths[i])) : 100;
}

// Result columns may differ in length; a missing cell reads as empty text. The empty string is
// static because a reference to it is returned.
const std::string& At(const std::vector<std::string>& list, size_t row) {
  static const std::string empty;
  return row < list.size() ? list[row] : empty;
}

// Builds count items from texts(r), which returns the cells of row r from left to right. The items
// are collected first and inserted in one call, after which the list owns them and deletes them on
// its next clear.
template <class Texts>
void AddRows(QTreeWidget* list, size_t count, const Texts& texts, bool firstRight) {
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(count));
  for (size_t r = 0; r < count; ++r) {
    auto* item = new SelectionListItem();
    // The row number is stored before any sorting, and SelectionListItemRow reads it back from
    // this same column and role.
    item->setData(0, Qt::UserRole, int(r));
    std::vector<std::string> t = texts(r);
    for (size_t c = 0; c < t.size(); ++c) item->setText(int(c), QString::fromStdString(t[c]));
    if (firstRight) item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    items.append(item);
  }
  list->addTopLevelItems(items);
}

}  // namespace

void SetSelectionListColumns(QTreeWidget* list,
                             const std::vector<std::pair<std::string, int>>& columns,
                             bool firstRightAligned) {
  QSignalBlocker block(list);
  // The selection model sends its own signals, which blocking the list alone would not stop.
  QSignalBlocker blockSelection(list->selectionModel());
  // Sorting goes off before the rows change, and the fills do not turn it on again, so new rows
  // appear in result order.
  list->setSortingEnabled(false);
  list->clear();
  list->setColumnCount(int(columns.size()));
  QStringList titles;
  for (const auto& c : columns) titles << QString::fromStdString(c.first);
  list->setHeaderLabels(titles);
  for (size_t i = 0; i < columns.size(); ++i) list->setColumnWidth(int(i), columns[i].second);
  if (auto* header = list->headerItem())
    header->setTextAlignment(0, (firstRightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  list->setAllColumnsShowFocus(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->header()->setSectionsClickable(true);
  // Every column keeps its configured width, the last one too.
  list->header()->setStretchLastSection(false);
}

void ClearSelectionListRows(QTreeWidget* list) {
  QSignalBlocker block(list);
  QSignalBlocker blockSelection(list->selectionModel());
  list->clear();
}

// A null item and an item without stored data both give -1, so callers must check before using the
// row as an index.
int SelectionListItemRow(const QTreeWidgetItem* item) {
  if (!item) return -1;
  QVariant v = item->data(0, Qt::UserRole);
  return v.isValid() ? v.toInt() : -1;
}

void FillAddressResultList(QTreeWidget* list) {
  static const std::pair<const char*, AddressResult> kColumns[] = {
      {"KuNr", AddressResult::KUNDENNR}, {"Name3", AddressResult::NAME3},
      {"Name1", AddressResult::NAME1},   {"Name2", AddressResult::NAME2},
      {"Straße", AddressResult::STRASSE}, {"PLZ", AddressResult::PLZ},
      {"Ort", AddressResult::ORT},       {"EMail", AddressResult::EMAIL},
      {"Handy", AddressResult::HANDY},   {"Optional", AddressResult::OPTIONAL},
      {"Info", AddressResult::INFO},
  };
  std::vector<std::pair<std::string, int>> columns;
  // Widths are matched by position: entry 0 belongs to "KuNr", entry 10 to "Info". Reordering
  // kColumns therefore also changes which width a column gets.
  for (size_t i = 0; i < std::size(kColumns); ++i)
    columns.push_back({kColumns[i].first, Width(Config().ODBCAUSWAHLPOS, i)});
  SetSelectionListColumns(list, columns, true);
  const AddressResultLists& r = AddressResultColumns();
  // The blockers inside SetSelectionListColumns ended when it returned, so adding the rows needs
  // its own.
  QSignalBlocker block(list);
  QSignalBlocker blockSelection(list->selectionModel());
  // The NAME3 column decides how many rows there are; shorter columns are filled up with empty
  // cells by At.
  AddRows(list, r[AddressResult::NAME3].size(), [&](size_t row) {
    std::vector<std::string> t;
    for (const auto& c : kColumns) t.push_back(At(r[c.second], row));
    return t;
  }, true);
}

void FillProductResultList(QTreeWidget* list) {
  static const std::pair<const char*, ProductResult> kColumns[] = {
      {"Menge", ProductResult::STUECK},   {"Prod.Nr.", ProductResult::KURZBEZ},
      {"E.Preis", ProductResult::PREIS},  {"Preisstaffel", ProductResult::STAFFEL},
      {"MWSt", ProductResult::MWST},      {"Bezeichnung", ProductResult::BEZ},
  };
  // "Preisstaffel" is always 100 wide; the other five take the configured widths in turn.
  std::vector<std::pair<std::string, int>> columns;
  // Counts only the columns that use a configured width. Entries 0 to 2 go to the first three
  // columns, "Preisstaffel" leaves the counter at 3, and "MWSt" and "Bezeichnung" take entries 3
  // and 4.
  size_t next = 0;
  for (const auto& c : kColumns) {
    bool scale = c.second == ProductResult::STAFFEL;
    columns.push_back({c.first, scale ? 100 : Width(Config().ODBCPRAUSWAHLPOS, next++)});
  }
  SetSelectionListColumns(list, columns, true);
  const ProductResultLists& r = ProductResultColumns();
  QSignalBlocker block(list);
  QSignalBlocker blockSelection(list->selectionModel());
  // KURZBEZ sets the number of rows here, as NAME3 does for the addresses.
  AddRows(list, r[ProductResult::KURZBEZ].size(), [&](size_t row) {
    std::vector<std::string> t;
    for (const auto& c : kColumns) t.push_back(At(r[c.second], row));
    return t;
  }, true);
}

void FillColumnNameList(QTreeWidget* list, const std::vector<std::string>& names) {
  SetSelectionListColumns(list, {{"Feldbezeichnung", 200}}, false);
  QSignalBlocker block(list);
  QSignalBlocker blockSelection(list->selectionModel());
  // The item data is the name's index in names, so the caller can find the entry again.
  AddRows(list, names.size(), [&](size_t row) { return std::vector<std::string>{names[row]}; },
          false);
}

}  // namespace kalvo
