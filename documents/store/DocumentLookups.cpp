/*
 * Answers small questions about stored documents in two ways. Reads that follow the display period
 * or need item rows go through the shared DocumentStore, which is opened, copied from and closed
 * within the call. The others ask the header table over a short-lived connection of their own and
 * leave the shared store alone. Their results keep "could not be asked" apart from "nothing
 * found".
 */
#include "documents/store/DocumentLookups.h"

#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "documents/store/DocumentQueries.h"
#include "platform/Decimal.h"

namespace kalvo {

ReadValues<TextColumns> ReadHeaderRows(const std::vector<std::string>& columns,
                                       const std::string& condition, int maxRows) {
  DocumentStore& store = DocumentStoreDb();
  std::vector<std::string> messages = store.OpenHeaderDb();
  HeaderQueryInputs in;
  in.headerSelect = columns;
  in.headerWhere = condition;
  in.headerOrder = "ID";
  in.ascending = 1;
  const QueriedRows read = store.QueryHeaders(in, maxRows);
  for (const std::string& text : read.Messages()) messages.push_back(text);
  ReadValues<TextColumns> out{TextColumns(columns.size()), std::move(messages)};
  // The values are copied out before the store is closed; each column gets one entry per row, so
  // equal indexes belong to the same document.
  for (size_t c = 0; c < columns.size(); ++c)
    for (int r = 0; r < read.rows; ++r)
      out.values[c].emplace_back(store.HeaderValue(r, static_cast<int>(c)));
  store.CloseHeaderDb();
  return out;
}

ReadValues<std::vector<std::string>> ReadItemShortDesignations(int documentId) {
  DocumentStore& store = DocumentStoreDb();
  std::vector<std::string> messages = store.OpenLineDb();
  const QueriedRows read = store.QueryLines({{"KURZBEZ"}, "ADRID=" + LongToText(documentId)});
  for (const std::string& text : read.Messages()) messages.push_back(text);
  ReadValues<std::vector<std::string>> out{{}, std::move(messages)};
  for (int r = 0; r < read.rows; ++r) out.values.emplace_back(store.LineValue(r, 0));
  store.CloseLineDb();
  return out;
}

// Dunning letters, offers and other types can carry the same number, so DOCTYPE=0 limits the
// search to invoices. A result of 0 with a message means the read failed, 0 without one that no
// invoice was found.
ReadValues<int> FindInvoiceIdByNumber(int number) {
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader)) return {0, {db.LastError()}};
  SqlCommand sql("SELECT ID FROM " + Config().ODBCPROTADRTABLE + " WHERE DOCTYPE=0 AND DOCNR=" +
                 LongToText(number));
  auto stmt = db.Query(sql);
  if (!stmt) return {0, {db.LastError()}};
  return {stmt->Fetch() ? static_cast<int>(LeadingInteger(stmt->GetText(0).value_or(""))) : 0, {}};
}

StoredDocumentRow ReadStoredDocumentRow(int documentId) {
  StoredDocumentRow row;
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader)) return row;
  auto stmt = db.Query(SqlCommand("SELECT DOCTYPE FROM " + Config().ODBCPROTADRTABLE +
                                  " WHERE ID=" + LongToText(documentId)));
  if (!stmt) return row;
  // Set once the query has run: from here on an empty type means that no row has the ID, not that
  // the store failed.
  row.readable = true;
  if (stmt->Fetch()) row.type = static_cast<int>(LeadingInteger(stmt->GetText(0).value_or("")));
  return row;
}

std::optional<std::map<int, int>> ReadStoredDocumentTypes(const std::vector<int>& ids) {
  std::map<int, int> types;
  // An empty list would give "IN ()", which is not valid SQL; no IDs simply have no types.
  if (ids.empty()) return types;
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader)) return std::nullopt;
  std::string list;
  // The IDs 3 and 7 become "3,7".
  for (int id : ids) list += (list.empty() ? "" : ",") + LongToText(id);
  auto stmt = db.Query(SqlCommand("SELECT ID, DOCTYPE FROM " + Config().ODBCPROTADRTABLE +
                                  " WHERE ID IN (" + list + ")"));
  if (!stmt) return std::nullopt;
  // IDs without a row are absent from the map, so the caller has to look them up rather than
  // expect an entry for each.
  while (stmt->Fetch())
    types[static_cast<int>(LeadingInteger(stmt->GetText(0).value_or("")))] =
        static_cast<int>(LeadingInteger(stmt->GetText(1).value_or("")));
  return types;
}

std::optional<FetchedColumns> ReadOverviewColumns(int documentId) {
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader)) return std::nullopt;
  HeaderQueryInputs in;
  in.headerSelect = OverviewHeaderColumns();
  in.headerWhere = "ID=" + LongToText(documentId);
  auto stmt =
      db.Query(HeaderQuery(in, Config().ODBCPROTADRTABLE, db.UsesTopForm(), 1, db.LikeOperator()));
  if (!stmt) return std::nullopt;
  FetchedColumns columns(in.headerSelect.size());
  (void)FetchRows(*stmt, columns, 1, {});
  // A fetch that broke off would otherwise look like a document without a row.
  if (stmt->Failed()) return std::nullopt;
  return columns;
}

}  // namespace kalvo
