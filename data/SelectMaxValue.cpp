/*
 * Reads the maximum as text and keeps its leading integer. MAX over an empty table still returns
 * one row, holding NULL, which becomes "" and so 0.
 */
#include "data/SelectMaxValue.h"

#include "platform/Decimal.h"

namespace kalvo {

MaxValue SelectMaxValue(DataConnection& db, const std::string& table, const std::string& column) {
  SqlCommand sql("SELECT MAX(" + column + ") FROM " + table);
  auto stmt = db.Query(sql);
  if (!stmt) return {0, false, db.LastError(), sql.Logged()};
  MaxValue max;
  if (stmt->ColumnCount() > 0 && stmt->Fetch())
    max.value = static_cast<int>(LeadingInteger(stmt->GetText(0).value_or("")));
  // Fetch also returns false on an error, so Failed has to tell that from an empty result.
  if (stmt->Failed()) return {max.value, false, stmt->LastError(), sql.Logged()};
  return max;
}

}  // namespace kalvo
