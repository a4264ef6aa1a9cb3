#pragma once
// Every statement of the data layer passes here before it runs: into the SQL log, and to the
// installed ProgramServices (tests follow the statements without reading the log file).
#include <string>

namespace kalvo {

void LogSqlStatement(const std::string& statement);
// The SQL log's result entry of a statement.
void LogSqlResult(int resultCode);

}  // namespace kalvo
