/*
 * Fetches one header row and its item rows from the document store, gathers them column by column
 * in a local DocumentTable and hands that to LoadDocumentRecordFromRow. The header query comes
 * first because a lookup by number only learns there the ID that selects the lines.
 */
#include "documents/DocumentLoading.h"

#include "documents/DocumentTable.h"
#include "documents/SaveHeader.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentStoreDb.h"
#include "core/NumberText.h"
#include "platform/Decimal.h"

namespace kalvo {

int LoadDocument(int id, int number, int* foundId, bool* headerFound) {
  if (headerFound) *headerFound = false;
  DocumentStore& store = DocumentStoreDb();
  // Taken before the store's query fields are overwritten below, so that the caller's own query
  // inputs survive on each way out.
  SavedQueryInputs saved(store);
  store.OpenHeaderDb();
  const std::vector<std::string>& headerColumns = LoadHeaderColumns();
  store.m_astrHeaderSelect = headerColumns;
  store.m_strHeaderWhere = number > 0 ? "DOCNR=" + LongToText(number) : "ID=" + LongToText(id);
  store.m_strHeaderGroup.clear();
  store.m_strHeaderOrder = "ID";
  store.m_bAscending = 1;
  const int headerRows = store.QueryHeaders(1);
  if (headerRows <= 0) {
    store.CloseHeaderDb();
    return 0;
  }
  if (headerFound) *headerFound = true;
  DocumentTable table;
  table.m_nHeaderRows = 1;
  table.m_apHeaderData.resize(headerColumns.size());
  for (size_t c = 0; c < headerColumns.size(); ++c)
    table.m_apHeaderData[c].emplace_back(store.HeaderValue(0, int(c)));
  // Item rows refer to their document by ID, not by number, so the ID found replaces the parameter
  // before the line query uses it.
  if (number > 0) {
    id = int(LeadingInteger(store.HeaderValue(0, 0)));
    if (foundId) *foundId = id;
  }
  const int type = int(LeadingInteger(store.HeaderValue(0, 1)));

  const std::vector<std::string>& lineColumns = LoadLineColumns();
  store.OpenLineDb();
  store.m_astrLineSelect = lineColumns;
  store.m_strLineWhere = "ADRID=" + LongToText(id);
  const int lineRows = store.QueryLines();
  table.m_nLineRows = lineRows;
  table.m_apLineData.resize(lineColumns.size());
  for (size_t c = 0; c < lineColumns.size(); ++c)
    for (int r = 0; r < lineRows; ++r) table.m_apLineData[c].emplace_back(store.LineValue(r, int(c)));
  // Passing 0 keeps the line count set in the table just above.
  LoadDocumentRecordFromRow(table, 0);
  store.CloseLineDb();
  store.CloseHeaderDb();
  return HasSideText(type) ? 1 : lineRows;
}

}  // namespace kalvo
