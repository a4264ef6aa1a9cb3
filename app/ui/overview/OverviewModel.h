#pragma once
// The overview's rows as a table model. A refill hands over the query's column buffers as they
// are: a row is a few numbers, and its texts are made when the view asks for them. Rows written
// later (a save, a reload, another workstation, a lock mark) keep texts of their own.
#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

#include "data/odbc/EngineOrder.h"
#include "documents/OverviewRows.h"
#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

class OverviewModel : public QAbstractTableModel {
 public:
  static constexpr int kIdRole = Qt::UserRole;         // the document ID; 0 once deleted
  static constexpr int kImageRole = Qt::UserRole + 1;  // index in image list 1
  using Texts = std::array<QString, kOverviewColumnCount>;

  explicit OverviewModel(QObject* parent = nullptr);

  // The rows of a query, in its order, after the rows already shown (or in their place), with
  // their sums; one reset, so a refill is one change to the view. complete: the query was not
  // cut short (row limit, stop). The columns of the rows replaced come back, for their room.
  FetchedColumns Append(FetchedColumns&& columns, int rows, OverviewSums& sums, bool replace = false,
              bool complete = false);
  void Clear();

  int RowCount() const { return int(m_rows.size()); }
  int Id(int row) const;
  int Image(int row) const;
  QString Text(int row, int column) const;
  // The row's values: as its query fetched them, or as it was last written or inserted. The
  // stored values a command needs come from here, not from the texts shown.
  OverviewRowData RowData(int row) const;
  // The row's value in a column of the query it came from; empty for a row added later.
  std::string_view QueryValue(int row, int field) const;
  // -1 when no row carries the ID.
  int FindId(int id) const;

  void SetText(int row, int column, const QString& text);
  void SetId(int row, int id);
  // The whole row: its texts, state picture and ID.
  void WriteRow(int row, const OverviewRowData& data);
  void InsertRow(int at, const OverviewRowData& data);
  void RemoveRow(int row);

  // Puts the rows in the order the query "ORDER BY field, ID" (both ascending or both
  // descending) would give, field being a column of the header query (number: compared by
  // value); one reset. Only while the rows are one complete query's, none written, added or
  // taken away since, and the values allow it; false leaves them as they are.
  bool SortLikeQuery(int field, bool number, bool ascending, const odbc::EngineOrder& order);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void DropRows();
  struct Row {
    int batch = -1;  // the query the row came from; -1 for a row added later
    int source = 0;  // its row in that query's buffers
    int own = -1;    // index in m_owned and m_ownedData
    int id = 0;
    int image = 0;
  };
  const Texts& RowTexts(int row) const;
  Texts& OwnTexts(int row);
  void RowChanged(int row);

  // The column buffers of each query shown; a refill without a report has one.
  std::vector<FetchedColumns> m_batches;
  std::vector<Row> m_rows;
  std::vector<Texts> m_owned;
  std::vector<OverviewRowData> m_ownedData;  // the values of the rows with texts of their own
  bool m_sortable = false;  // the rows are still exactly one complete query's
  mutable int m_cachedRow = -1;  // the view asks a row's columns one after another
  mutable Texts m_cached;
};

// The row values of result row r of the overview's header query (OverviewHeaderColumns()).
OverviewRowData OverviewRowFromColumns(const FetchedColumns& columns, int r);

}  // namespace kalvo
