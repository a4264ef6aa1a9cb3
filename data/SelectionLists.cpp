/*
 * Empties the lists and the total by assigning a default-constructed record.
 */
#include "data/SelectionLists.h"

namespace kalvo {

void SelectionListsRecord::RemoveAll() { *this = SelectionListsRecord(); }

}  // namespace kalvo
