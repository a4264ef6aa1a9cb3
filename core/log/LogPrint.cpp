#include "core/log/LogPrint.h"

#include "core/ProgramServices.h"

namespace kalvo {

bool PrintLogLines(const LogPrintJob& job) { return Services().PrintLogLines(job); }

}  // namespace kalvo
