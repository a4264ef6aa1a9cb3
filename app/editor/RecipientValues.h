#pragma once
// The recipient of the document in the editor, under the dialog's member names.
#include <array>
#include <string>

namespace kalvo {

struct RecipientValues {
  std::string customerNumber, recipient1, recipient2, recipient3, street, postcode, town, phone,
      mobile, email, fax, title, firstName, surname, personalSalutation;
  std::array<std::string, 5> var;
  int addressDate = 0;
  // The address taken into the current document: its customer number minus
  // ODBCKUNDENNRADDITION.
  int currentAddressId = 0;
  // What the address itself brings as the document's reference (its OPTIONAL column): a
  // document that is not a receipt's or a reminder's starts from it.
  std::string addressReference;
};

}  // namespace kalvo
