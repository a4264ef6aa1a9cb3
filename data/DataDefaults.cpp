/*
 * Resets the address and product lists one after another and sets the selection list mode to
 * kListEmpty to match the emptied lists.
 */
#include "data/DataDefaults.h"

#include "data/CountryTable.h"
#include "data/FieldNames.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"
#include "data/SelectionLists.h"

namespace kalvo {

void SetDataDefaults() {
  ClearFieldNameLists();
  FillCountryTable();
  SelectionLists().RemoveAll();
  ClearAddressResultLists();
  ClearProductResultLists();
  SearchState().selectionListMode = kListEmpty;
}

}  // namespace kalvo
