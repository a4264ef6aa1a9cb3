/*
 * Collects the documents of the last year whose AUSGABE is still 0 into the shared selection
 * lists, replacing what they held, and returns the read's row count and notices.
 */
#include "documents/store/BatchSelection.h"

#include "documents/store/DocumentQueries.h"
#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "data/SelectionLists.h"
#include "platform/Decimal.h"

namespace kalvo {

QueriedRows QueueUnsentDocuments() {
  SelectionListsRecord& lists = SelectionLists();
  lists.RemoveAll();
  int today = 0, now = 0;
  GetNowDateTime(today, now);
  // The same day one year earlier; a document of exactly that day is left out.
  const int since = today - 10000;

  DocumentStore& store = DocumentStoreDb();
  const std::vector<std::string> opened = store.OpenHeaderDb();
  HeaderQueryInputs in;
  in.headerWhere = "AUSGABE=0 AND DOCDATUM>" + std::to_string(since);
  in.headerOrder = "ID";
  in.ascending = 1;
  in.headerSelect = SelectionHeaderColumns();
  QueriedRows read = store.QueryHeaders(in, Config().MAXDOKUSANZEIGEN);
  // Messages from opening the store come before those of the query.
  read.notices.insert(read.notices.begin(), opened.begin(), opened.end());
  const int rows = read.rows;
  auto value = [&](int row, int column) {
    return static_cast<unsigned>(LeadingInteger(store.HeaderValue(row, column)));
  };
  // One pass fills the three lists, so the same index means the same document in each.
  for (int r = 0; r < rows; ++r) {
    lists.b.push_back(value(r, 0));   // ID
    lists.a.push_back(value(r, 19));  // VERSAND
    lists.c.push_back(value(r, 1));   // DOCTYPE
  }
  store.CloseHeaderDb();
  return read;
}

}  // namespace kalvo
