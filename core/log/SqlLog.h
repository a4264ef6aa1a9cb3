#pragma once
// The SQL log: every statement sent to a data source, written before it runs.
#include <string>

namespace kalvo {

// mode 0: statement entry (empty line after it when emptyLine); mode 1: statement without empty
// line; any other mode: result entry with code mode - 2. Callers log a statement with
// (statement, 0, 1) and a result code c with ("", c + 2, 0).
int WriteSqlLog(const std::string& statement, int mode = 0, int emptyLine = 1);

}  // namespace kalvo
