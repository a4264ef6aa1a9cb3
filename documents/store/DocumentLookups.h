#pragma once
// Small reads of stored documents for the e-mail copies: the header rows waiting for their copy,
// the invoice numbers a dunning letter lists, and the invoice that carries a number; the type of
// a stored row for the start's look at side texts; and one document's overview row.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

// What a read brings back, and what it tells the user, in order (failures are logged).
template <typename T>
struct [[nodiscard]] ReadValues {
  T values;
  std::vector<std::string> messages;
};

// The header query over the display period with these columns and this condition, newest first,
// at most maxRows rows: one text array per column.
ReadValues<TextColumns> ReadHeaderRows(const std::vector<std::string>& columns,
                                       const std::string& condition, int maxRows);
// KURZBEZ of the document's item rows, in row order.
ReadValues<std::vector<std::string>> ReadItemShortDesignations(int documentId);
// The ID of the invoice with that number, whatever the display period; 0 when there is none or
// the store could not be asked (then the database's text is the message, not logged).
ReadValues<int> FindInvoiceIdByNumber(int number);

// Whether a header row has the ID, and its type: readable is false when the store could not be
// asked (nothing is shown), type empty when no row has it.
struct StoredDocumentRow {
  bool readable = false;
  std::optional<int> type;
};
StoredDocumentRow ReadStoredDocumentRow(int documentId);
// The types of the header rows that have one of the IDs; nullopt when the store could not be
// asked (nothing is shown).
std::optional<std::map<int, int>> ReadStoredDocumentTypes(const std::vector<int>& ids);
// The overview's header columns (OverviewHeaderColumns) of the document, as the refill reads them
// within the display period: no row when the store has none there; nullopt when the store could
// not be asked (nothing is shown).
[[nodiscard]] std::optional<FetchedColumns> ReadOverviewColumns(int documentId);

}  // namespace kalvo
