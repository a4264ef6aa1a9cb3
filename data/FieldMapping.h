#pragma once
// The field texts of the current result row: each configured comma list of columns is looked up
// in the row and joined into one text, for an address into CurrentAddress or a new row of the
// address result lists, for a product into a new row of the product result lists.
#include <optional>
#include <string>

namespace kalvo {

// The value of the configured column name in the current row; nullopt for an empty name. A name
// the row lacks is reported and ends the program (ProgramServices::MissingFieldConfirmed);
// nullopt then too.
std::optional<std::string> LookupAddressField(const std::string& name);
std::optional<std::string> LookupProductField(const std::string& name);

// Composes all address fields of the current row; toCurrentAddress true fills CurrentAddress,
// false appends one row to every address result list. False when a configured column was
// missing: the caller runs no further database operation.
bool BuildAddressLines(bool toCurrentAddress);
// Appends the product fields of the current row as one row of the product result lists.
bool BuildProductListLines();

// The composition rule for one comma list (exposed for the record editor and the tests).
enum class ComposeKind { Address, AddressName3, Product, ProductStaffel };
std::string ComposeFieldText(const std::string& columnList, ComposeKind kind);

}  // namespace kalvo
