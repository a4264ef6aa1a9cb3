#pragma once
// The item texts' row check handed to the product search.
#include "data/ProductSearch.h"

namespace kalvo {

ProductRowCheck ItemTextRowCheck();

}  // namespace kalvo
