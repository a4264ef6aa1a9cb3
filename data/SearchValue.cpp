/*
 * Binds a typed search value as a parameter whose type follows the compared column, and prepares
 * the column side of a LIKE. Types pass through ColumnTypeCode first, so both families of date
 * codes take the same branch, and 0 stands for unknown throughout. DescribeColumnType obtains such
 * a code from the database, with 0 for whatever keeps it from answering.
 */
#include "data/SearchValue.h"

#include "core/TextHelpers.h"
#include "data/RecordWriter.h"
#include "data/TableFields.h"

namespace kalvo {

std::string WithoutEnclosingApostrophes(const std::string& value) {
  // A lone apostrophe is front and back at once; without the length test, size() - 2 would wrap
  // around.
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
    return value.substr(1, value.size() - 2);
  return value;
}

bool IsWholeNumber(const std::string& text) {
  std::string t = Trim(text);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // Empty or blank text and a sign alone end here, before the digit loop could accept them.
  if (i >= t.size()) return false;
  for (; i < t.size(); ++i)
    if (t[i] < '0' || t[i] > '9') return false;
  return true;
}

void AppendComparedValue(SqlCommand& sql, const std::string& typed, int columnType) {
  std::string value = WithoutEnclosingApostrophes(typed);
  int type = ColumnTypeCode(columnType);
  if (type == 0) {
    if (IsWholeNumber(value))
      sql.Number(Trim(value), SQL_INTEGER);
    else
      sql.Text(value);
    return;
  }
  if (type == SQL_DATE || type == SQL_TIME || type == SQL_TIMESTAMP) {
    int bound = type == SQL_DATE ? SQL_TYPE_DATE : type == SQL_TIME ? SQL_TYPE_TIME
                                                                     : SQL_TYPE_TIMESTAMP;
    sql.Typed(value, bound);
  } else if (SqlTypeNeedsQuotes(type) == 0 && IsSqlNumber(value)) {
    // Text that is no number falls through to the text branch even for a numeric column.
    sql.Number(Trim(value), type);
  } else {
    sql.Text(value);
  }
}

std::string LikeComparedColumn(const std::string& column, int columnType) {
  const int type = ColumnTypeCode(columnType);
  if (type == 0 || SqlTypeNeedsQuotes(type) != 0) return column;
  return "CAST(" + column + " AS TEXT)";
}

int DescribeColumnType(DataConnection& db, const std::string& table, const std::string& column) {
  if (!db.IsOpen() || column.empty()) return 0;
  // The condition is never true, so no row is fetched, yet the result still describes its column.
  auto stmt = db.Query(SqlCommand("SELECT " + column + " FROM " + table + " WHERE 1=0"));
  if (!stmt || stmt->ColumnCount() < 1) return 0;
  return ColumnTypeCode(stmt->Describe(0).sqlType);
}

}  // namespace kalvo
