#pragma once
// Fields of a document record received as KEY=value pairs (orders of the mail-job server).
#include <string_view>

#include "documents/DocumentRecord.h"

namespace kalvo {

// Applies one pair: the key matches the first field name that begins with it; numbers are read
// as the C library reads them ("12,5" gives 12). ZEILEN and unknown keys change nothing.
// Result 0; 1 for a number the field cannot hold, which leaves the field as it was.
int ParseDocumentRecordField(DocumentRecord& record, std::string_view key, std::string_view value);

}  // namespace kalvo
