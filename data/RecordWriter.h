#pragma once
// Writing and deleting single records of the configured address and product tables. The
// statements are composed from the column catalog: the column types decide how a value goes in,
// auto-valued columns are never written, and a new record's key is the highest key plus one
// unless the database assigns it.
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

struct [[nodiscard]] RecordWrite {
  // For an update the record's key, for an insert the highest key after it (the new record's);
  // 0 when nothing was written.
  int key = 0;
  // The data source that could not be opened, the read-only source, the refused value or the
  // failed statement (with the statement, logged; also the read of the highest key before or
  // after an insert); the caller shows it.
  Outcome failure;
};

// kind 1 addresses, 2 products. names, types ("%03d %03d") and values are index-parallel.
RecordWrite WriteRecordToTable(int kind, bool isUpdate, const std::vector<std::string>& names,
                               const std::vector<std::string>& types,
                               const std::vector<std::string>& values,
                               const std::vector<std::string>& autoColumns);

// True when the DELETE ran; false for a read-only source or any database error (no message:
// the caller reports).
[[nodiscard]] bool DeleteAddressRecord(int id);
[[nodiscard]] bool DeleteProductRecord(int id);

// A new record with these columns and values; a table whose catalog cannot be read fails too.
RecordWrite SaveAddressToDatabase(const std::vector<std::string>& columns,
                                  const std::vector<std::string>& values);
RecordWrite SaveProductToDatabase(const std::vector<std::string>& columns,
                                  const std::vector<std::string>& values);

// Plain statement text; the values stand as the caller passes them (quoting is the caller's).
// Result: the length of the text.
size_t BuildInsertOrUpdateSql(std::string& sql, bool isUpdate, const std::string& table,
                              const std::vector<std::string>& columns,
                              const std::vector<std::string>& values, const std::string& where);

// Optional sign, digits, at most one decimal point: what a numeric column takes.
bool IsSqlNumber(const std::string& text);

}  // namespace kalvo
