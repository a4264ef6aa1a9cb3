#pragma once
// The documents of the last year that were never printed or sent, collected for the batch output.
#include "documents/store/DocumentStoreDb.h"

namespace kalvo {

// Fills the selection lists: m_arrA dispatch way, m_arrB ID, m_arrC type, newest first; the
// display period applies as well. The rows are the number of documents.
QueriedRows QueueUnsentDocuments();

}  // namespace kalvo
