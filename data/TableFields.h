#pragma once
// The column catalogs of the address and product tables (names with their "%03d %03d" type
// texts) and the reading of one record by its ID.
#include <optional>
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

// Index-parallel: column names and their type texts.
std::vector<std::string>& AddressTableColumns();
std::vector<std::string>& AddressTableColumnTypes();
std::vector<std::string>& ProductTableColumns();
std::vector<std::string>& ProductTableColumnTypes();

// SQL type and precision, three digits at least: VARCHAR(50) gives "012 050". The ODBC 3 codes
// of date, time and timestamp (91, 92, 93) count as 9, 10 and 11.
std::string ColumnTypeText(int sqlType, long long precision);
int ColumnTypeCode(int sqlType);
// The type number at the front of a type text.
int TypeFromTypeText(const std::string& typeText);

// Overrides of one catalog read; a missing data source means the configured connection.
struct TableFieldsRequest {
  std::optional<std::string> dataSource;
  std::string user;
  std::string password;
  std::string table;    // empty: the configured table
  std::string columns;  // empty: every column
};

// What a catalog read found: whether the data source allows changes, and the database's text
// when the source could not be opened (Unreachable) or the table not read (Statement); nothing is
// shown, the caller shows it.
struct [[nodiscard]] TableFieldsRead {
  bool updatable = false;
  Outcome failure;
};

// Fills the area's catalog arrays from one row of the table.
TableFieldsRead ReadAddressTableFields(const TableFieldsRequest& request = {});
TableFieldsRead ReadProductTableFields(const TableFieldsRequest& request = {});

// The record with the ID: column names into the catalog's name array, the values as text into
// values. Result: rows read (0 or 1); error gets the database's text when the record could not
// be read (whole), else is emptied. Nothing is shown.
[[nodiscard]] int ReadAddressRecord(bool& updatable, int id, std::vector<std::string>& values,
                                    std::string& error);
[[nodiscard]] int ReadProductRecord(bool& updatable, int id, std::vector<std::string>& values,
                                    std::string& error);

// A column name read from a query file or the value table is taken only when the address table
// has that column; the result is the table's own spelling, nullopt otherwise. When the table's
// columns could not be read at all, error (when given) gets the database's text: the column is
// then not known to be missing.
std::optional<std::string> AcceptAddressColumn(const std::string& name,
                                               std::string* error = nullptr);

}  // namespace kalvo
