#pragma once
// Saved address queries: the search field and the term of the address search as a small
// Windows-1252 text file of two lines (field, CRLF, term), kept in the Sql folder of the data
// folder. The two sample queries are files of the same kind.
#include <optional>
#include <string>

#include "core/Outcome.h"

namespace kalvo {

struct AddressQuery {
  std::string field;
  std::string term;
};

struct [[nodiscard]] SavedQuery {
  bool written = false;
  Outcome refusal;  // a path the query may not go to; a failed write is shown as it happens
};

// Writes field, CRLF and term in place of any old file. A path of fewer than 4 characters is
// refused with "Bitte geben Sie mehr als 3 Zeichen ein!"; write errors are shown and logged.
SavedQuery SaveAddressQuery(const std::string& path, const AddressQuery& query);

struct [[nodiscard]] LoadedQuery {
  std::optional<AddressQuery> query;
  Outcome refusal;  // a field the address table lacks; an unreadable file is shown as it happens
};

// The first two lines (line ends dropped, later lines ignored); no query for a file of fewer than
// two lines or one that cannot be read (that one failed with its message). A field the address
// table does not have is refused (and logged): a query file never names a column of its own.
LoadedQuery LoadAddressQuery(const std::string& path);

// Asks "Soll diese Abfrage '%s' wirklich gelöscht werden?" and deletes the file on yes; true
// when it was deleted.
[[nodiscard]] bool DeleteAddressQuery(const std::string& path);

// The sample queries "MusterL.sql" (ID 1) and "MusterR.sql" (ID 2) in the query folder, created
// with their text when missing. Result: the file's path.
std::string EnsureSampleQuery(const std::string& fileName);

}  // namespace kalvo
