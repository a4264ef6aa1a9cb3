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
  m_strFirstValue.clear();
  m_strHeaderConnect = BuildDocumentHeaderConnectString();
  m_strHeaderTable = Config().ODBCPROTADRTABLE;
  m_nHeaderRows = 0;
  if (!m_dbHeader.Open(DataArea::DocumentHeader, false)) return {m_dbHeader.LastError()};
  std::vector<std::string> messages;
  if (m_astrHeaderColumns.empty() || headerColumnsOf_ != m_strHeaderConnect + "\n" + m_strHeaderTable)
    messages = UpgradeHeaderTable();
  m_apHeaderData = std::move(spareHeaderData_);
  spareHeaderData_ = {};
  for (odbc::TextColumn& column : m_apHeaderData) column.clear();
  m_apHeaderData.resize(m_astrHeaderColumns.size());
  headerDataReady_ = true;
  return messages;
}

int DocumentStore::CloseHeaderDb() {
  m_nHeaderRows = 0;
  ReuseHeaderData(std::move(m_apHeaderData));
  m_apHeaderData.clear();
  headerDataReady_ = false;
  m_dbHeader.Close();
  return 0;
}

std::vector<std::string> DocumentStore::OpenLineDb() {
  m_strLineConnect = BuildDocumentLinesConnectString();
  m_strLineTable = Config().ODBCPROTPRTABLE;
  m_strLineKey = "ID";  // DocumentLinesKeyColumn: no key changes it
  m_nLineRows = 0;
  if (!m_dbLines.Open(DataArea::DocumentLines, false)) return {m_dbLines.LastError()};
  std::vector<std::string> messages;
  if (m_astrLineColumns.empty() || lineColumnsOf_ != m_strLineConnect + "\n" + m_strLineTable)
    messages = UpgradeLineTable();
  m_apLineData.assign(m_astrLineColumns.size(), {});
  lineDataReady_ = true;
  return messages;
}

int DocumentStore::CloseLineDb() {
  m_nLineRows = 0;
  m_apLineData.clear();
  lineDataReady_ = false;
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
  for (const odbc::TextColumn& column : spareHeaderData_) kept += column.size_bytes();
  if (kept >= bytes) return;
  spareHeaderData_ = std::move(columns);
}

FetchedColumns DocumentStore::TakeSpareHeaderData() {
  FetchedColumns columns = std::move(spareHeaderData_);
  spareHeaderData_ = {};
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
