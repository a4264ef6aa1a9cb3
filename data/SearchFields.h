#pragma once
// Choosing the address search field: the column lists of the address and product tables as the
// selection list shows them, the caption of the button that lists them, and the list hints.
#include <string>

#include "core/Outcome.h"

namespace kalvo {

// Reads the column names of the address table into AddressTableColumns (types kept beside them),
// sorted byte-wise, and makes the selection list mode address columns. A data source that cannot
// be opened fails as "Datenquelle:%s; %s" (connection string without its password, error text),
// written to the event log; a failed statement fails with the error text. The catalog and the
// mode then stay as they were; the command shows the text.
Outcome ListAddressTableColumns();
// The same for the product table (mode product columns); a table that cannot be read leaves the
// catalog empty and the mode set all the same.
Outcome ListProductTableColumns();

// The first seven characters of the field, followed by "..." when it is longer.
std::string SearchFieldButtonCaption(const std::string& field);

// The hint beside the selection list for a mode: 1, 3, 4, -1; empty for any other.
std::string ListHintText(int mode);

}  // namespace kalvo
