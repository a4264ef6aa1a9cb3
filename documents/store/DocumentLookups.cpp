#include "documents/store/DocumentLookups.h"

#include "documents/store/DocumentQueries.h"
#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "platform/Decimal.h"

namespace kalvo {

TextColumns ReadHeaderRows(const std::vector<std::string>& columns, const std::string& condition,
                           int maxRows) {
  DocumentStore& store = DocumentStoreDb();
  SavedQueryInputs saved(store);
  store.OpenHeaderDb();
  store.m_astrHeaderSelect = columns;
  store.m_strHeaderWhere = condition;
  store.m_strHeaderGroup.clear();
  store.m_strHeaderOrder = "ID";
  store.m_bAscending = 1;
  int rows = store.QueryHeaders(maxRows);
  TextColumns out(columns.size());
  for (size_t c = 0; c < columns.size(); ++c)
    for (int r = 0; r < rows; ++r) out[c].emplace_back(store.HeaderValue(r, static_cast<int>(c)));
  store.CloseHeaderDb();
  return out;
}

std::vector<std::string> ReadItemShortDesignations(int documentId) {
  DocumentStore& store = DocumentStoreDb();
  SavedQueryInputs saved(store);
  store.OpenLineDb();
  store.m_astrLineSelect = {"KURZBEZ"};
  store.m_strLineWhere = "ADRID=" + LongToText(documentId);
  int rows = store.QueryLines();
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) out.emplace_back(store.LineValue(r, 0));
  store.CloseLineDb();
  return out;
}

int FindInvoiceIdByNumber(int number) {
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader)) return 0;
  SqlCommand sql("SELECT ID FROM " + Config().ODBCPROTADRTABLE + " WHERE DOCTYPE=0 AND DOCNR=" +
                 LongToText(number));
  auto stmt = db.Query(sql);
  if (!stmt) {
    ReportDatabaseError(db.LastError());
    return 0;
  }
  return stmt->Fetch() ? static_cast<int>(LeadingInteger(stmt->GetText(0).value_or(""))) : 0;
}

StoredDocumentRow ReadStoredDocumentRow(int documentId) {
  StoredDocumentRow row;
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader, false)) return row;
  auto stmt = db.Query(SqlCommand("SELECT DOCTYPE FROM " + Config().ODBCPROTADRTABLE +
                                  " WHERE ID=" + LongToText(documentId)));
  if (!stmt) return row;
  row.readable = true;
  if (stmt->Fetch()) row.type = static_cast<int>(LeadingInteger(stmt->GetText(0).value_or("")));
  return row;
}

}  // namespace kalvo
