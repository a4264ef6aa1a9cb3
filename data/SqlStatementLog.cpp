/*
 * Writes a statement to the SQL log first, then passes it to the program services; results go to
 * the log alone.
 */
#include "data/SqlStatementLog.h"

#include "core/ProgramServices.h"
#include "core/log/SqlLog.h"

namespace kalvo {

void LogSqlStatement(const std::string& statement) {
  WriteSqlLog(statement, 0, 1);
  Services().SqlStatementRan(statement);
}

void LogSqlResult(int resultCode) { WriteSqlLog("", resultCode + 2, 0); }

}  // namespace kalvo
