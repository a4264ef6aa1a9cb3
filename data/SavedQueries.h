#pragma once
// Saved address queries: the search field and the term of the address search as a small
// Windows-1252 text file of two lines (field, CRLF, term), kept in the Sql folder of the data
// folder. The two sample queries are files of the same kind.
#include <optional>
#include <string>

namespace kalvo {

struct AddressQuery {
  std::string field;
  std::string term;
};

// Writes field, CRLF and term in place of any old file. A path of fewer than 4 characters is
// refused with "Bitte geben Sie mehr als 3 Zeichen ein!"; write errors are shown and logged.
bool SaveAddressQuery(const std::string& path, const AddressQuery& query);

// The first two lines (line ends dropped, later lines ignored); nullopt for a file of fewer than
// two lines or one that cannot be read (that one shown). A field the address table does not have
// is refused with a message: a query file never names a column of its own.
std::optional<AddressQuery> LoadAddressQuery(const std::string& path);

// Asks "Soll diese Abfrage '%s' wirklich gelöscht werden?" and deletes the file on yes; true
// when it was deleted.
bool DeleteAddressQuery(const std::string& path);

// The sample queries "MusterL.sql" (ID 1) and "MusterR.sql" (ID 2) in the query folder, created
// with their text when missing. Result: the file's path.
std::string EnsureSampleQuery(const std::string& fileName);

}  // namespace kalvo
