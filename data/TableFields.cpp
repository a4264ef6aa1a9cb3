/*
 * Keeps one cached column catalog each for the address and the product table, and reads catalogs
 * and single records over a connection opened for that call. The public readers of both areas
 * share two helpers, which find their catalog, table and key through Items. The accessors return
 * the cached vectors themselves, so a caller sees whatever the latest read left there.
 * AcceptAddressColumn tries this cache first and reads the table only on a miss.
 */
#include "data/TableFields.h"

#include <cstdio>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

struct Catalog {
  std::vector<std::string> columns;
  std::vector<std::string> types;
};
Catalog g_address;
Catalog g_product;
// The constant exists for its initializer, which registers the reset at program start. The reset
// assigns new contents to the same objects, so references to the vectors stay valid while
// references to their elements do not.
const bool g_registered = RegisterGlobalReset([] {
  g_address = Catalog();
  g_product = Catalog();
});

// The member pointers name the configuration fields; their values are read only when a statement
// is composed.
struct AreaItems {
  DataArea area;
  Catalog& catalog;
  std::string ConfigValues::*table;
  std::string ConfigValues::*key;
};

AreaItems Items(DataArea area) {
  if (area == DataArea::Product)
    return {area, g_product, &ConfigValues::ODBCPRTABLE, &ConfigValues::ODBCPRID};
  // Any area other than Product is treated as Address.
  return {DataArea::Address, g_address, &ConfigValues::ODBCTABLE, &ConfigValues::ODBCID};
}

TableFieldsRead ReadTableFields(DataArea area, const TableFieldsRequest& request) {
  AreaItems items = Items(area);
  // Emptied before the connection is opened, so a failed read leaves no old names behind.
  // AcceptAddressColumn relies on this when it takes an empty catalog as a failed read.
  items.catalog = Catalog();
  DataConnection db;
  if (!db.Open(area, request.dataSource, request.user, request.password))
    return {false, Outcome::Failed(FailureKind::Unreachable, db.LastError())};
  const bool updatable = db.IsUpdatable();
  std::string table = request.table.empty() ? Config().*items.table : request.table;
  SqlCommand sql("SELECT " + db.FirstRowsPrefix(1) +
                 (request.columns.empty() ? std::string("*") : request.columns) + " " + " FROM " +
                 table + db.FirstRowsSuffix(1));
  auto stmt = db.Query(sql);
  if (!stmt) return {updatable, Outcome::Failed(FailureKind::Statement, db.LastError())};
  for (const auto& col : stmt->Columns()) {
    items.catalog.columns.push_back(col.name);
    items.catalog.types.push_back(ColumnTypeText(col.sqlType, col.size));
  }
  return {updatable, {}};
}

int ReadRecord(DataArea area, bool& updatable, int id, std::vector<std::string>& values,
               std::string& error) {
  AreaItems items = Items(area);
  items.catalog.columns.clear();
  values.clear();
  error.clear();
  DataConnection db;
  updatable = false;
  auto fail = [&error](const std::string& text) {
    error = text;
    return 0;
  };
  if (!db.Open(area)) return fail(db.LastError());
  updatable = db.IsUpdatable();
  SqlCommand sql("SELECT * FROM " + Config().*items.table + " where " + Config().*items.key +
                 "=" + std::to_string(id));
  auto stmt = db.Query(sql);
  if (!stmt) return fail(db.LastError());
  int n = stmt->ColumnCount();
  // The names are stored before the first fetch, so they are known even when no record has the ID.
  for (int c = 0; c < n; ++c) items.catalog.columns.push_back(stmt->Describe(c).name);
  int rows = 0;
  while (stmt->Fetch()) {
    ++rows;
    // Values lie flat, row after row: with n columns, column c of row r is at r * n + c. NULL
    // becomes an empty string.
    for (int c = 0; c < n; ++c) values.push_back(stmt->GetText(c).value_or(""));
  }
  // Rows fetched before the failure stay counted and stored, so a caller must look at error as
  // well as at the result.
  if (stmt->Failed()) error = stmt->LastError();
  return rows;
}

}  // namespace

std::vector<std::string>& AddressTableColumns() { return g_address.columns; }
std::vector<std::string>& AddressTableColumnTypes() { return g_address.types; }
std::vector<std::string>& ProductTableColumns() { return g_product.columns; }
std::vector<std::string>& ProductTableColumnTypes() { return g_product.types; }

int ColumnTypeCode(int sqlType) {
  switch (sqlType) {
    case SQL_TYPE_DATE:
      return SQL_DATE;
    case SQL_TYPE_TIME:
      return SQL_TIME;
    case SQL_TYPE_TIMESTAMP:
      return SQL_TIMESTAMP;
    default:
      return sqlType;
  }
}

std::string ColumnTypeText(int sqlType, long long precision) {
  char buf[48];
  // Three is the least width, not a limit: a date column (91) of size 10 gives "009 010", a
  // VARCHAR of 8000 gives "012 8000". The sign counts in the width, so -9 gives "-09". The buffer
  // holds the longest int and long long.
  std::snprintf(buf, sizeof buf, "%03d %03lld", ColumnTypeCode(sqlType), precision);
  return buf;
}

int TypeFromTypeText(const std::string& typeText) {
  // Mapped once more, so a text that begins with 091 also yields 9.
  return ColumnTypeCode(static_cast<int>(LeadingInteger(typeText)));
}

TableFieldsRead ReadAddressTableFields(const TableFieldsRequest& request) {
  return ReadTableFields(DataArea::Address, request);
}

TableFieldsRead ReadProductTableFields(const TableFieldsRequest& request) {
  return ReadTableFields(DataArea::Product, request);
}

int ReadAddressRecord(bool& updatable, int id, std::vector<std::string>& values,
                      std::string& error) {
  return ReadRecord(DataArea::Address, updatable, id, values, error);
}

int ReadProductRecord(bool& updatable, int id, std::vector<std::string>& values,
                      std::string& error) {
  return ReadRecord(DataArea::Product, updatable, id, values, error);
}

std::optional<std::string> AcceptAddressColumn(const std::string& name, std::string* error) {
  if (error) error->clear();
  if (name.empty()) return std::nullopt;
  // Looks into g_address anew at each call, so the second call sees the catalog read in between.
  auto find = [&]() -> std::optional<std::string> {
    for (const auto& column : g_address.columns)
      if (EqualsNoCase(column, name)) return column;
    return std::nullopt;
  };
  if (auto hit = find()) return hit;
  // The cached catalog may describe only some columns, or none yet: read the whole table.
  const TableFieldsRead read = ReadAddressTableFields();
  // With columns present the read worked, and a miss then means that the table lacks the name.
  if (error && g_address.columns.empty()) *error = read.failure.Message();
  return find();
}

}  // namespace kalvo
