#include "data/CTables.h"

namespace kalvo {

Outcome CTables::CollectTables(DataConnection& db) {
  if (!db.IsOpen()) return Outcome::Failed(FailureKind::Unreachable, db.LastError());
  odbc::Statement stmt(*db.Raw());
  if (!stmt.Tables(m_qualifierPattern, m_ownerPattern, m_namePattern, "'TABLE'"))
    return Outcome::Failed(FailureKind::Statement, stmt.LastError());
  std::string* fields[] = {&m_tableQualifier, &m_tableOwner, &m_tableName, &m_tableType,
                           &m_remarks};
  // Every row counts, also a name that repeats the one before (the same table in two schemas).
  while (m_tableNames.size() < kMaxTables && stmt.Fetch()) {
    for (int c = 0; c < 5; ++c) *fields[c] = stmt.GetText(c).value_or("");
    m_tableNames.push_back(m_tableName);
  }
  if (stmt.Failed()) return Outcome::Failed(FailureKind::Statement, stmt.LastError());
  return {};
}

}  // namespace kalvo
