/*
 * Builds the INSERT and UPDATE commands of the document writers from column and value pairs, and
 * the value pieces that go into them. Table names, column names and conditions enter as plain SQL
 * text; only the values are commands of their own, appended piece by piece.
 */
#include "documents/store/StoreStatements.h"

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "platform/FileLookup.h"

namespace kalvo {

SqlCommand InsertStatement(const std::string& table, const std::vector<ColumnValue>& columns) {
  std::string names;
  SqlCommand values;
  // Names and values grow in the same pass, so their positions always agree.
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) {
      names += ", ";
      values.Sql(", ");
    }
    names += columns[i].column;
    values.Append(columns[i].value);
  }
  SqlCommand sql("INSERT INTO " + table + " (" + names + ") values (");
  return sql.Append(values).Sql(")");
}

SqlCommand UpdateStatement(const std::string& table, const std::vector<ColumnValue>& columns,
                           const std::string& condition) {
  SqlCommand sql("UPDATE " + table + " SET ");
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i) sql.Sql(", ");
    sql.Sql(columns[i].column + "=").Append(columns[i].value);
  }
  // Nothing in the condition is bound here, so it must arrive as finished SQL.
  return sql.Sql(" WHERE " + condition);
}

SqlCommand NumberValue(long long value) { return SqlCommand(LongToText(value)); }

SqlCommand DecimalValue(double value, int decimals) {
  return SqlCommand(FormatNumber(value, decimals));
}

SqlCommand TextValue(const std::string& text) { return SqlCommand().Text(text); }

bool KeyIsAutomatic(const std::vector<std::string>& autoColumns) {
  for (const auto& entry : autoColumns)
    if (EqualsNoCase(entry, "ID")) return true;
  return false;
}

// Part of an entry is enough here, in either case, while KeyIsAutomatic wants the whole entry to
// be ID.
bool TimestampIsAutomatic(const std::vector<std::string>& autoColumns) {
  for (const auto& entry : autoColumns)
    if (ToUpperLatin1(entry).find("TIMESTAMP") != std::string::npos) return true;
  return false;
}

std::string CurrentStampText() {
  int today = 0, now = 0;
  GetNowDateTime(today, now);
  return FormatDateTimeStamp(today, now);
}

}  // namespace kalvo
