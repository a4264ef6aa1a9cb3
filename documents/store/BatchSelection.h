#pragma once
// The documents of the last year that were never printed or sent, collected for the batch output.
#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

// Fills the selection lists: a dispatch way, b ID, c type, newest first; the
// display period applies as well. The rows are the number of documents.
QueriedRows QueueUnsentDocuments();

}  // namespace kalvo
