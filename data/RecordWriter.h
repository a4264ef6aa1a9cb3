#pragma once
// Writing and deleting single records of the configured address and product tables. The
// statements are composed from the column catalog: the column types decide how a value goes in,
// auto-valued columns are never written, and a new record's key is the highest key plus one
// unless the database assigns it.
#include <string>
#include <vector>

namespace kalvo {

// kind 1 addresses, 2 products. names, types ("%03d %03d") and values are index-parallel.
// Result: for an update the record's key, for an insert the highest key after it (the new
// record's); 0 when the source is read-only, a value was refused or the statement failed.
int WriteRecordToTable(int kind, bool isUpdate, const std::vector<std::string>& names,
                       const std::vector<std::string>& types,
                       const std::vector<std::string>& values,
                       const std::vector<std::string>& autoColumns);

// True when the DELETE ran; false for a read-only source or any database error (no message:
// the caller reports).
bool DeleteAddressRecord(int id);
bool DeleteProductRecord(int id);

// A new record with these columns and values; the new key, 0 when nothing was written.
int SaveAddressToDatabase(const std::vector<std::string>& columns,
                          const std::vector<std::string>& values);
int SaveProductToDatabase(const std::vector<std::string>& columns,
                          const std::vector<std::string>& values);

// Plain statement text; the values stand as the caller passes them (quoting is the caller's).
// Result: the length of the text.
size_t BuildInsertOrUpdateSql(std::string& sql, bool isUpdate, const std::string& table,
                              const std::vector<std::string>& columns,
                              const std::vector<std::string>& values, const std::string& where);

// Optional sign, digits, at most one decimal point: what a numeric column takes.
bool IsSqlNumber(const std::string& text);

}  // namespace kalvo
