#include "data/SqlStatementLog.h"

#include "core/Globals.h"
#include "core/log/SqlLog.h"

namespace kalvo {
namespace {
std::function<void(const std::string&)> g_observer;
const bool g_registered = RegisterGlobalReset([] { g_observer = nullptr; });
}  // namespace

void LogSqlStatement(const std::string& statement) {
  WriteSqlLog(statement, 0, 1);
  if (g_observer) g_observer(statement);
}

void LogSqlResult(int resultCode) { WriteSqlLog("", resultCode + 2, 0); }

void SetSqlStatementObserver(std::function<void(const std::string&)> observer) {
  g_observer = std::move(observer);
}

}  // namespace kalvo
