#pragma once
// The SQL log: every statement sent to a data source, written before it runs, into a text file
// per computer in the data folder (SqlLogPath), while KALVOSQLLOGFILE is on.
#include <string>

namespace kalvo {

// mode 0: statement entry (empty line after it when emptyLine); mode 1: statement without empty
// line; any other mode: result entry with code mode - 2. Callers log a statement with
// (statement, 0, 1) and a result code c with ("", c + 2, 0) or WriteSqlLogResult(c): an empty
// statement with emptyLine 0 is always a result entry, so the codes -1 and -2 (modes 1 and 0)
// come out as "#---RET:-1" and "#---RET:-2" rather than as empty statements.
int WriteSqlLog(const std::string& statement, int mode = 0, int emptyLine = 1);
int WriteSqlLogResult(int resultCode);

// Keeps the last 1000 lines: 1 when the file was shortened, else 0.
int TrimSqlLogFile();
// Start-up: trims when the log is on and its file is larger than 20000 bytes; the trim's result.
int TrimSqlLogAtStartup();

}  // namespace kalvo
