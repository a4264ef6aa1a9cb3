#pragma once
// The field texts of the current result row: each configured comma list of columns is looked up
// in the row and joined into one text, for an address into CurrentAddress or a new row of the
// address result lists, for a product into a new row of the product result lists.
#include <optional>
#include <string>

#include "core/Outcome.h"

namespace kalvo {

// The value of the configured column name in the current row; nullopt for an empty name, and
// for a name the row lacks (the next Build says so).
std::optional<std::string> LookupAddressField(const std::string& name);
std::optional<std::string> LookupProductField(const std::string& name);

// Composes all address fields of the current row; toCurrentAddress true fills CurrentAddress,
// false appends one row to every address result list. Refused with its message when a
// configured column was missing: the caller runs no further database operation, and its command
// shows the message and ends the program (SearchEnd::AfterMissingField).
Outcome BuildAddressLines(bool toCurrentAddress);
// Appends the product fields of the current row as one row of the product result lists; refused
// as above.
Outcome BuildProductListLines();

// How a search whose result lacks a configured field ends the program, once its command has
// shown why.
enum class SearchEnd {
  None,
  AtOnce,             // a configured field name matches no column of the result
  AfterMissingField,  // a name of a composed text matches none: the event loops end
};
// Ends the program as end says; nothing for None.
void EndSearchRun(SearchEnd end);

// The composition rule for one comma list (exposed for the record editor and the tests).
enum class ComposeKind { Address, AddressName3, Product, ProductStaffel };
std::string ComposeFieldText(const std::string& columnList, ComposeKind kind);

}  // namespace kalvo
