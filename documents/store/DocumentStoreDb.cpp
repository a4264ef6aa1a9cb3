#include "documents/store/DocumentStoreDb.h"

#include <memory>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"

namespace kalvo {
namespace {

std::unique_ptr<DocumentStore>& Instance() {
  static std::unique_ptr<DocumentStore> store = std::make_unique<DocumentStore>();
  return store;
}

const bool g_registered = RegisterGlobalReset([] { Instance() = std::make_unique<DocumentStore>(); });

std::string_view At(const FetchedColumns& data, int row, int column) {
  if (column < 0 || column >= static_cast<int>(data.size()) || row < 0) return {};
  return data[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

}  // namespace

DocumentStore& DocumentStoreDb() { return *Instance(); }

std::vector<std::string> DocumentStore::OpenHeaderDb() {
  m_firstValue.clear();
  m_headerConnect = BuildDocumentHeaderConnectString();
  m_headerTable = Config().ODBCPROTADRTABLE;
  m_headerRows = 0;
  if (!m_dbHeader.Open(DataArea::DocumentHeader)) return {m_dbHeader.LastError()};
  std::vector<std::string> messages;
  if (m_headerColumns.empty() || m_headerColumnsOf != m_headerConnect + "\n" + m_headerTable)
    messages = UpgradeHeaderTable();
  m_apHeaderData = std::move(m_spareHeaderData);
  m_spareHeaderData = {};
  for (odbc::TextColumn& column : m_apHeaderData) column.clear();
  m_apHeaderData.resize(m_headerColumns.size());
  m_headerDataReady = true;
  return messages;
}

int DocumentStore::CloseHeaderDb() {
  m_headerRows = 0;
  ReuseHeaderData(std::move(m_apHeaderData));
  m_apHeaderData.clear();
  m_headerDataReady = false;
  m_dbHeader.Close();
  return 0;
}

std::vector<std::string> DocumentStore::OpenLineDb() {
  m_lineConnect = BuildDocumentLinesConnectString();
  m_lineTable = Config().ODBCPROTPRTABLE;
  m_lineKey = "ID";  // DocumentLinesKeyColumn: no key changes it
  m_lineRows = 0;
  if (!m_dbLines.Open(DataArea::DocumentLines)) return {m_dbLines.LastError()};
  std::vector<std::string> messages;
  if (m_lineColumns.empty() || m_lineColumnsOf != m_lineConnect + "\n" + m_lineTable)
    messages = UpgradeLineTable();
  m_apLineData.assign(m_lineColumns.size(), {});
  m_lineDataReady = true;
  return messages;
}

int DocumentStore::CloseLineDb() {
  m_lineRows = 0;
  m_apLineData.clear();
  m_lineDataReady = false;
  m_dbLines.Close();
  return 0;
}

void DocumentStore::ReuseHeaderData(FetchedColumns&& columns) {
  // Kept up to a bound: one long report must not hold its memory for the program's life. The
  // bytes the rows took count, not the room: a query reserves for as many rows as its cap lets
  // come, and the part of that room never written to holds no memory.
  constexpr size_t kMostKeptBytes = size_t(64) << 20;
  size_t bytes = 0;
  for (const odbc::TextColumn& column : columns) bytes += column.size_bytes();
  if (columns.empty() || bytes > kMostKeptBytes) return;
  // The larger room stays: a first screenful handed back must not push out a whole list's.
  size_t kept = 0;
  for (const odbc::TextColumn& column : m_spareHeaderData) kept += column.size_bytes();
  if (kept >= bytes) return;
  m_spareHeaderData = std::move(columns);
}

FetchedColumns DocumentStore::TakeSpareHeaderData() {
  FetchedColumns columns = std::move(m_spareHeaderData);
  m_spareHeaderData = {};
  for (odbc::TextColumn& column : columns) column.clear();
  return columns;
}

std::string_view DocumentStore::HeaderValue(int row, int column) const {
  return At(m_apHeaderData, row, column);
}

std::string_view DocumentStore::LineValue(int row, int column) const {
  return At(m_apLineData, row, column);
}

}  // namespace kalvo
