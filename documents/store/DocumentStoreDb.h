#pragma once
// The one reader of the document tables: a header connection and a line connection, the column
// lists learned from each table (adding what older tables lack, once per process and table), the
// rows the last query fetched as one text column per result column (the document table).
// User-interface thread only; every use is open, one query with its inputs, read the arrays,
// close. The writers open connections of their own.
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "documents/store/QueryInputs.h"
#include "data/DataConnection.h"
#include "data/odbc/TextColumn.h"

namespace kalvo {

using TextColumns = std::vector<std::vector<std::string>>;
// The fetched rows: one column of texts per result column.
using FetchedColumns = std::vector<odbc::TextColumn>;

// What a query of stored rows brings back: the rows fetched, the statement's failure (logged,
// shown by the command that asked), and whether the cap cut the list.
struct [[nodiscard]] QueriedRows {
  int rows = 0;
  Outcome failure;
  bool incomplete = false;
  // Told before the failure: what learning an unread table's columns brought (as the opens).
  std::vector<std::string> notices;
  // The texts the user is told about this query, in order.
  std::vector<std::string> Messages() const;
};

class DocumentStore {
 public:
  DocumentStore() = default;
  DocumentStore(const DocumentStore&) = delete;
  DocumentStore& operator=(const DocumentStore&) = delete;

  // What the user is told of the open, in order, for the caller to show: the connection's
  // failure (the following query fails in turn), or the notices of the columns an older table
  // gets and the failures on the way (logged). Nothing is shown.
  [[nodiscard]] std::vector<std::string> OpenHeaderDb();
  int CloseHeaderDb();
  [[nodiscard]] std::vector<std::string> OpenLineDb();
  int CloseLineDb();
  bool HeaderOpen() const { return m_dbHeader.IsOpen(); }
  bool LinesOpen() const { return m_dbLines.IsOpen(); }

  // Learn the table's columns and add the missing ones; what the user is told, as the opens.
  [[nodiscard]] std::vector<std::string> UpgradeHeaderTable();
  [[nodiscard]] std::vector<std::string> UpgradeLineTable();

  // The header rows of the display period (at most maxRows), and the line rows; 0 rows on
  // failure or when nothing matched.
  QueriedRows QueryHeaders(const HeaderQueryInputs& inputs, int maxRows);
  QueriedRows QueryLines(const LineQueryInputs& inputs);

  // Columns of an earlier query no one reads any more: their room takes the next query's rows
  // (fresh memory costs a page fault per page on every long list).
  void ReuseHeaderData(FetchedColumns&& columns);
  // The kept room (emptied), for a reader that fills columns of its own.
  FetchedColumns TakeSpareHeaderData();

  // The fetched value of row r in result column c (empty beyond the fetched data), valid until
  // the next query or close.
  std::string_view HeaderValue(int row, int column) const;
  std::string_view LineValue(int row, int column) const;

  // Connections and tables, renewed at every open.
  std::string m_headerConnect;
  std::string m_headerTable;
  DataConnection m_dbHeader;
  std::string m_lineTable;
  std::string m_lineConnect;
  std::string m_lineKey;
  DataConnection m_dbLines;

  int m_headerRows = 0;
  int m_lineRows = 0;
  std::string m_firstValue;

  std::vector<std::string> m_headerColumns;
  FetchedColumns m_apHeaderData;
  std::vector<std::string> m_lineColumns;
  FetchedColumns m_apLineData;

 private:
  // Which table the learned column lists describe: a profile that moves the store to another
  // data source or table has its table checked too.
  std::string m_headerColumnsOf;
  std::string m_lineColumnsOf;
  bool m_headerDataReady = false;
  FetchedColumns m_spareHeaderData;
  bool m_lineDataReady = false;
};

// The program-wide store object.
DocumentStore& DocumentStoreDb();

}  // namespace kalvo
