#pragma once
// The address data's records that live for the program's whole run, in one place with one owner
// (data/DataRecords.cpp), reset as one by ResetAllGlobals(). Each is reached through the accessor
// its own header declares (CurrentAddress(), SelectionLists(), SearchState(),
// AddressResultColumns(), ProductResultColumns()).
#include "data/CurrentAddress.h"
#include "data/ResultLists.h"
#include "data/SearchState.h"
#include "data/SelectionLists.h"

namespace kalvo {

struct DataRecords {
  CurrentAddressRecord currentAddress;
  SelectionListsRecord selectionLists;
  SearchStateRecord search;
  AddressResultLists addressResults;
  ProductResultLists productResults;
};

}  // namespace kalvo
