#pragma once
// The recipient's address block as a document prints it.
#include <string>

namespace kalvo {

// The address fields of a document record the block is made of.
struct AddressBlockFields {
  std::string NAME1, NAME2, NAME3, STRASSE, PLZ, ORT;
  int LAND = 0;  // telephone code of the country
};

// Name lines (NAME3 before or after NAME1/NAME2 by ANREDEPOSITION), street, postcode and town,
// and the country name when it is not the own country. The text fields are trimmed in place.
std::string FormatAddressBlock(AddressBlockFields& record, bool withName3);
// The same without the street line and the postcode (the payment form).
std::string FormatAddressBlockWithoutStreet(AddressBlockFields& record, bool withName3);

}  // namespace kalvo
