#include "data/DataDefaults.h"

#include "core/config/ProfileHooks.h"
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
  SearchState().SelectionListMode = kListEmpty;
}

void InstallDataDefaults() {
  static const bool installed = [] {
    AddDefaultSettingsStep(SetDataDefaults);
    return true;
  }();
  (void)installed;
}

}  // namespace kalvo
