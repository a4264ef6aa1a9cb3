#include "data/SelectMaxValue.h"

#include "platform/Decimal.h"

namespace kalvo {

int SelectMaxValue(DataConnection& db, const std::string& table, const std::string& column,
                   bool* ok) {
  SqlCommand sql("SELECT MAX(" + column + ") FROM " + table);
  auto stmt = db.Query(sql);
  if (!stmt) {
    ReportStatementError(db.LastError(), sql.Logged());
    if (ok) *ok = false;
    return 0;
  }
  int result = 0;
  if (stmt->ColumnCount() > 0 && stmt->Fetch())
    result = static_cast<int>(LeadingInteger(stmt->GetText(0).value_or("")));
  if (ok) *ok = !stmt->Failed();
  if (stmt->Failed()) ReportStatementError(stmt->LastError(), sql.Logged());
  return result;
}

}  // namespace kalvo
