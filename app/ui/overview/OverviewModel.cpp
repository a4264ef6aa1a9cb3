/*
 * Keeps fetched query buffers with a light row index over them and builds a row's display texts
 * only when a cell is read. A row points to a buffer row, to an entry in the owned texts and
 * values, or to both; the owned entry then wins. Append fills the store and Clear empties it,
 * while SetText and WriteRow give a row its owned entry before changing it. A one-row text cache
 * is dropped when row numbers shift, and m_sortable tells whether SortLikeQuery may still reorder
 * the rows from the buffers.
 */
#include "app/ui/overview/OverviewModel.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <map>

#include "core/NumberText.h"
#include "documents/OverviewColumns.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

// Image list 1 as the overview uses it: one small picture per index, coloured by kind.
const QIcon& StateIcon(int index) {
  // Each icon is drawn once and kept. A std::map does not move its entries when it grows, so
  // references handed out earlier stay valid.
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
  // The modulo keeps every index inside the 24 colours: index 25 is drawn like index 1.
  unsigned c = kColours[size_t(index) % std::size(kColours)];
  p.fillRect(2, 2, 12, 12, QColor(int(c >> 16) & 255, int(c >> 8) & 255, int(c) & 255));
  // The painter has to let go of the pixmap before the icon takes it.
  p.end();
  return icons.emplace(index, QIcon(pm)).first->second;
}

QVariant Alignment(int column) {
  const bool right = OverviewColumns()[size_t(column)].rightAligned;
  return QVariant::fromValue((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// A column the result does not have reads as empty. The row is not checked, so r must lie within
// the result.
std::string_view At(const FetchedColumns& columns, int r, int c) {
  return size_t(c) < columns.size() ? columns[size_t(c)][size_t(r)] : std::string_view();
}

int IntAt(const FetchedColumns& columns, int r, int c) { return int(LeadingInteger(At(columns, r, c))); }

// What a refill reads of each row before its texts are asked for.
constexpr int kIdField = OverviewQueryField("ID");
constexpr int kTypeField = OverviewQueryField("DOCTYPE");
constexpr int kCancelledField = OverviewQueryField("STORNO");
constexpr int kPaidField = OverviewQueryField("BEZAM");
constexpr int kAmountField = OverviewQueryField("EBETRAG");
constexpr int kRemarkField = OverviewQueryField("AMERKUNG");
constexpr int kReferenceField = OverviewQueryField("REFERENZ");

// Column 0 is left empty: it carries the state icon, which data() makes from the image index.
OverviewModel::Texts ShownTexts(const OverviewRowData& r) {
  const OverviewColumnTexts texts = OverviewRowTexts(r);
  OverviewModel::Texts shown;
  for (int c = 1; c < kOverviewColumnCount; ++c)
    shown[size_t(c)] = QString::fromStdString(texts[size_t(c)]);
  return shown;
}

}  // namespace

OverviewRowData OverviewRowFromColumns(const FetchedColumns& columns, int r) {
  auto text = [&](int c) { return At(columns, r, c); };
  OverviewRowData row;
  row.source = 1;
  row.askEarlierDunning = 1;
  row.row = r;
  for (size_t c = 0; c < std::size(kOverviewQueryColumns); ++c)
    if (const auto& member = kOverviewQueryColumns[c].member)
      SetOverviewRowMember(row, *member, text(int(c)));
  // The remark depends on DOCTYPE, so it is built after the loop has filled that member.
  row.remark = OverviewRemark(row.DOCTYPE, std::string(text(kRemarkField)),
                              std::string(text(kReferenceField)));
  return row;
}

OverviewModel::OverviewModel(QObject* parent) : QAbstractTableModel(parent) {}

// The sums are only added to, even when replacing, so starting them anew is up to the caller. When
// several batches are replaced, only the first one's buffers go back; the others are freed.
FetchedColumns OverviewModel::Append(FetchedColumns&& columns, int rows, OverviewSums& sums,
                                    bool replace, bool complete) {
  beginResetModel();
  m_cachedRow = -1;
  FetchedColumns replaced;
  // Taken out before DropRows, which would free these buffers with the rest.
  if (replace && !m_batches.empty()) replaced = std::move(m_batches.front());
  if (replace) DropRows();
  // Set after DropRows, which clears both the flag and the batches. Rows appended behind an
  // earlier batch are never sortable, as no single buffer then holds all the values.
  m_sortable = complete && m_batches.empty();
  // The index the buffers will get once they are pushed: with one batch present the new rows carry
  // 1. The push waits until the loop has finished reading the columns.
  const int batch = int(m_batches.size());
  m_rows.reserve(m_rows.size() + size_t(rows));
  for (int r = 0; r < rows; ++r) {
    const int type = IntAt(columns, r, kTypeField), cancelled = IntAt(columns, r, kCancelledField);
    const int paid = IntAt(columns, r, kPaidField);
    sums.Add(type, cancelled, paid, LeadingDecimal(At(columns, r, kAmountField)));
    m_rows.push_back({batch, r, -1, IntAt(columns, r, kIdField), OverviewStateImage(type, cancelled, paid)});
  }
  m_batches.push_back(std::move(columns));
  endResetModel();
  return replaced;
}

void OverviewModel::Clear() {
  beginResetModel();
  m_cachedRow = -1;
  DropRows();
  endResetModel();
}

// Callers wrap this in a model reset and drop the cached row themselves.
void OverviewModel::DropRows() {
  // Swapped out: the memory goes back at once, not when a later refill grows past it.
  std::vector<Row>().swap(m_rows);
  std::vector<Texts>().swap(m_owned);
  std::vector<OverviewRowData>().swap(m_ownedData);
  std::vector<FetchedColumns>().swap(m_batches);
  m_sortable = false;
}

// Sorts by the fetched values, not by the texts shown. All refusals come before the reset, so a
// false return leaves rows and view untouched. A successful sort keeps m_sortable, so the next
// header click can sort again.
bool OverviewModel::SortLikeQuery(int field, bool number, bool ascending,
                                  const odbc::EngineOrder& order) {
  if (!m_sortable || m_batches.size() != 1 || field < 0 || size_t(field) >= m_batches[0].size())
    return false;
  if (!number && order.TextOrder() == odbc::EngineOrder::Texts::Unknown) return false;
  const odbc::TextColumn& values = m_batches[0][size_t(field)];
  if (number) {
    for (const Row& r : m_rows)
      if (!values.IsNull(size_t(r.source)) && !odbc::IsPlainNumber(values[size_t(r.source)]))
        return false;  // a text in a number column: the engine's order of kinds decides
  }
  // The side is meant for ascending order; the reversal at the end moves NULLs to the other end
  // when descending. With NULLs first, a NULL against a value gives -1: ahead when ascending,
  // behind when descending.
  const int nullSide = order.NullsFirst() ? -1 : 1;
  auto compare = [&](const Row& a, const Row& b) {
    const size_t x = size_t(a.source), y = size_t(b.source);
    const bool nullA = values.IsNull(x), nullB = values.IsNull(y);
    int c = 0;
    if (nullA || nullB) {
      c = nullA == nullB ? 0 : nullA ? nullSide : -nullSide;
    } else {
      c = number ? odbc::ComparePlainNumbers(values[x], values[y])
                 : order.CompareTexts(values[x], values[y]);
    }
    // Equal values fall back to the ID. Comparing instead of subtracting cannot overflow: IDs 7
    // and 9 give 0 - 1 = -1.
    if (c == 0) c = (a.id > b.id) - (a.id < b.id);
    // Strict in both directions, as the sort requires; negating "less" for descending would call
    // equal rows smaller than each other.
    return ascending ? c < 0 : c > 0;
  };
  beginResetModel();
  m_cachedRow = -1;
  std::stable_sort(m_rows.begin(), m_rows.end(), compare);
  endResetModel();
  return true;
}

int OverviewModel::Id(int row) const {
  return row >= 0 && row < RowCount() ? m_rows[size_t(row)].id : 0;
}

int OverviewModel::Image(int row) const {
  return row >= 0 && row < RowCount() ? m_rows[size_t(row)].image : 0;
}

QString OverviewModel::Text(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= kOverviewColumnCount) return {};
  return RowTexts(row)[size_t(column)];
}

// The ID comes from the row because SetId leaves the owned values alone. Texts set through SetText
// do not show here either.
OverviewRowData OverviewModel::RowData(int row) const {
  if (row < 0 || row >= RowCount()) return {};
  const Row& r = m_rows[size_t(row)];
  OverviewRowData data = r.own >= 0 ? m_ownedData[size_t(r.own)]
                                    : OverviewRowFromColumns(m_batches[size_t(r.batch)], r.source);
  data.ID = r.id;  // 0 once deleted
  return data;
}

// A row rewritten by WriteRow keeps its batch, so this still returns the value first fetched, not
// the written one.
std::string_view OverviewModel::QueryValue(int row, int field) const {
  if (row < 0 || row >= RowCount()) return {};
  const Row& r = m_rows[size_t(row)];
  return r.batch < 0 ? std::string_view() : At(m_batches[size_t(r.batch)], r.source, field);
}

// Returns the first match from the top. Asking for 0 finds a deleted row, so callers looking for a
// document must rule 0 out first.
int OverviewModel::FindId(int id) const {
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].id == id) return int(i);
  return -1;
}

// The row must be in range. The reference lasts only until another row's texts are built or
// m_owned grows, so copy it to keep it longer.
const OverviewModel::Texts& OverviewModel::RowTexts(int row) const {
  const Row& r = m_rows[size_t(row)];
  if (r.own >= 0) return m_owned[size_t(r.own)];
  if (m_cachedRow != row) {
    m_cached = ShownTexts(OverviewRowFromColumns(m_batches[size_t(r.batch)], r.source));
    m_cachedRow = row;
  }
  return m_cached;
}

// Gives the row an entry of its own on first use. m_owned and m_ownedData grow together, since one
// index serves both.
OverviewModel::Texts& OverviewModel::OwnTexts(int row) {
  Row& r = m_rows[size_t(row)];
  if (r.own < 0) {
    Texts texts = RowTexts(row);
    // Has to run while r.own is still -1, so that RowData reads the buffers and not an entry that
    // is not there yet.
    m_ownedData.push_back(RowData(row));
    m_owned.push_back(std::move(texts));
    r.own = int(m_owned.size()) - 1;  // its values stay in the buffers for a re-sort
  }
  return m_owned[size_t(r.own)];
}

void OverviewModel::RowChanged(int row) {
  if (row == m_cachedRow) m_cachedRow = -1;
  emit dataChanged(index(row, 0), index(row, kOverviewColumnCount - 1));
}

// m_sortable stays set: only the shown text changes, and sorting reads the buffers. The row's own
// index moves with it in a sort, so the text is kept.
void OverviewModel::SetText(int row, int column, const QString& text) {
  if (row < 0 || row >= RowCount() || column < 0 || column >= kOverviewColumnCount) return;
  QString& kept = OwnTexts(row)[size_t(column)];
  if (kept == text) return;
  kept = text;
  RowChanged(row);
}

void OverviewModel::SetId(int row, int id) {
  if (row < 0 || row >= RowCount() || m_rows[size_t(row)].id == id) return;
  m_rows[size_t(row)].id = id;
  // Sorting breaks ties by ID, so a changed ID may no longer match the order the query would give.
  m_sortable = false;
  RowChanged(row);
}

void OverviewModel::WriteRow(int row, const OverviewRowData& data) {
  if (row < 0 || row >= RowCount()) return;
  // Comes first because it makes sure r.own is a valid index for the values stored below.
  OwnTexts(row) = ShownTexts(data);
  m_sortable = false;  // its values are no longer those of the buffers
  Row& r = m_rows[size_t(row)];
  m_ownedData[size_t(r.own)] = data;
  r.id = data.ID;
  r.image = OverviewStateImage(data.DOCTYPE, data.STORNO, data.BEZAM);
  RowChanged(row);
}

void OverviewModel::InsertRow(int at, const OverviewRowData& data) {
  // Out-of-range positions go to the nearest end: with 3 rows, -1 inserts at the top and 10
  // appends.
  at = std::clamp(at, 0, RowCount());
  beginInsertRows({}, at, at);
  // Rows below the change get new numbers, so a cached number could show another row's texts;
  // RemoveRow does the same.
  m_cachedRow = -1;
  m_sortable = false;
  m_owned.push_back(ShownTexts(data));
  m_ownedData.push_back(data);
  m_rows.insert(m_rows.begin() + at, {-1, 0, int(m_owned.size()) - 1, data.ID,
                                    OverviewStateImage(data.DOCTYPE, data.STORNO, data.BEZAM)});
  endInsertRows();
}

void OverviewModel::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  beginRemoveRows({}, row, row);
  m_cachedRow = -1;
  m_sortable = false;
  // Its own texts stay unused in m_owned until the next refill: the indices of the others hold.
  m_rows.erase(m_rows.begin() + row);
  endRemoveRows();
}

// A valid parent has no rows. Otherwise a tree view would look for children under each row.
int OverviewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : RowCount();
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kOverviewColumnCount;
}

// Icon, ID and image index are answered for column 0 alone; other columns return an invalid value
// for those roles.
QVariant OverviewModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= RowCount()) return {};
  const int row = index.row(), column = index.column();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Text(row, column);
    case Qt::TextAlignmentRole:
      return Alignment(column);
    case Qt::DecorationRole:
      if (column == 0) return StateIcon(Image(row));
      break;
    case kIdRole:
      if (column == 0) return Id(row);
      break;
    case kImageRole:
      if (column == 0) return Image(row);
      break;
    default:
      break;
  }
  return {};
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= kOverviewColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(OverviewColumns()[size_t(section)].caption);
  if (role == Qt::TextAlignmentRole) return Alignment(section);
  return {};
}

}  // namespace kalvo
