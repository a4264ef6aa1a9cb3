#pragma once
// The page rules of the profile, layout and duplex switch a test has set up.
#include "core/Globals.h"
#include "core/Pagination.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"

namespace kalvo {

inline PageRules ProgramPageRules() {
  return MakePageRules(Config(), Layout(), State().duplexPrinting);
}

}  // namespace kalvo
