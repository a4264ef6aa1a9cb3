#include "core/log/SqlLog.h"

namespace kalvo {

int WriteSqlLog(const std::string&, int, int) { return 0; }

}  // namespace kalvo
