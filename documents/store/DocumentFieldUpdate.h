#pragma once
// One column of stored header rows changed by one UPDATE over a connection of its own: the status
// dialog, the paid and output marks, the e-mail copy marks and the mark-all commands.
#include <string>

#include "core/Outcome.h"

namespace kalvo {

// UPDATE header table SET column=value [, ADR_TIMESTAMP=stamp] WHERE keyColumn, comparison and
// keyValue, written without blanks between them. value and keyValue are SQL literals as the
// callers write them: decimal digits, or a text quoted by SqlQuoted (sent as a bound value); any
// other text is refused before a statement runs. The comparison is the program's own text.
// Success when the statement ran (also when it matched no row); else the failure, logged and
// not shown: a refused name or literal, an unreachable source, the failed statement with its text.
Outcome UpdateDocumentField(const std::string& keyColumn, const std::string& keyValue,
                            const std::string& column, const std::string& value,
                            const std::string& comparison = "=");
// The same for the row "ID=" id.
Outcome UpdateDocumentField(int id, const std::string& column, const std::string& value);

}  // namespace kalvo
