#pragma once
// The typed recipient block against the address table: the condition that searches for records
// matching what is typed, and the column and value lists that store it as a new address.
#include <optional>
#include <string>
#include <vector>

#include "data/AddressSearch.h"
#include "data/ColumnValueLists.h"

namespace kalvo {

struct RecipientBlockTexts {
  std::string contact;   // contact line: salutation, title, first names, last name
  std::string name1;
  std::string name2;
  std::string street;
  std::string postcode;
  std::string town;
  int countryCode = 0;   // telephone code of the chosen country
  std::string vatId;
  std::string email;
  std::string mobile;
};

// The program condition of the recipient block search: the ID column, " AND ", then the parts of
// the non-empty fields (name line, last name of the contact line, street, postcode, town), each
// compared through bound values. nullopt when no field holds text. postcodeNumeric compares the
// postcode as a number (a leading zero goes).
std::optional<ProgramCondition> RecipientSearchCondition(const RecipientBlockTexts& block,
                                                         bool postcodeNumeric);

// Whether the ODBCPLZ column is numeric: the first catalog column containing its name, the full
// catalog read when the cached one lacks it; a column not found counts as text.
bool PostcodeColumnIsNumeric();

// The new address record of the block: an empty ID (the writer gives the key), the contact line
// whole into a single NAME3 column or split into salutation, title, first and last names, the
// other fields and the country code. A row takes part only when its column is configured.
ColumnValueLists ComposeRecipientRecord(const RecipientBlockTexts& block);

}  // namespace kalvo
