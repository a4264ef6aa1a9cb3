#pragma once
// The start-up check that the product table (and the document line table) has the price-scale
// column STAFFEL, adding it where it is missing.
#include <string>

namespace kalvo {

// 1 when the product table has the column or it was added; 0 when it could not be read or
// adding failed. After adding it, the profile gets the line "ODBCPRSTAFFEL=STAFFEL" (once) and
// is loaded again through reloadProfile (the profile loader; may be null).
using ProfileReload = int (*)(const std::string& path);
int EnsureStaffelColumn(ProfileReload reloadProfile = nullptr);

}  // namespace kalvo
