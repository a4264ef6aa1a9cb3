#pragma once
// The value-table steps of a profile load: the table named by ValueTableName is created when
// missing (and noted in kalvo.log), opened, values 1 to 23 are loaded and it is closed; an empty
// invoice set becomes "AUTODRUCK:1".
#include "core/Tell.h"

namespace kalvo {

// 1 when the values were loaded; 0 when the table could not be created or opened. What the
// load finds on the way (a kalvo.log that cannot be written, a table repaired or made anew) is
// told through the hook as it happens. The program's services run it for every profile load.
[[nodiscard]] int LoadValueTableForProfile(const Tell& tell);

}  // namespace kalvo
