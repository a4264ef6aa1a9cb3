#pragma once
// The program-wide state of the selection list and of the address and product searches. The
// switches are set by a caller around one search and put back by it afterwards.
#include <string>

namespace kalvo {

// What the selection list shows, and so what a click on one of its rows does.
enum SelectionListModes : int {
  kListEmpty = 0,
  kListAddressColumns = 1,
  kListProductColumns = 2,
  kListProductResults = 3,
  kListAddressResults = 4,
};

struct SearchStateRecord {
  int selectionListMode = kListEmpty;
  // Around one address search: only whether, and under which ID, a record exists.
  int addressSearchIdOnly = 0;
  // Around one address search: the found row goes into CurrentAddress, the result lists stay.
  int addressSearchIntoCurrent = 0;
  int lastFoundAddressId = 0;
  // The database's text when the last address search could not run or read its rows (a
  // damaged file, a lost connection); empty when it ran. Found nothing is then no answer.
  std::string lastAddressSearchError;
  // Not empty: the next product search looks for exactly this record ID.
  std::string productIdFilter;
  int productSearchWholeList = 0;
  int productSearchTakeSingle = 0;
  // The record the record editor opens: kind 1 address, 2 product; a row of the selection list
  // or minus a record ID.
  int selectedRecordKind = 0;
  int selectedRecordRef = 0;
  // The item state (besides 3, selected and focused) that a row change of the list reacts to.
  int selectionListAcceptedState = 3;
  int selectionListSortAscending = 0;
};

SearchStateRecord& SearchState();

// "SUCHBEGRIFF" when the stored search field is empty; the field keeps that value.
const std::string& EffectiveAddressSearchField();

}  // namespace kalvo
