#pragma once
// The address label: the recipient's lines with the country for foreign addresses, laid out
// with the sender line in the label rectangle of ADRETTIKETTFORMAT.
#include <string>

namespace kalvo {

class CPage;

struct AddressLabelFields {
  std::string name1, name2, name3, street, postcode, town;
  std::string countryText;  // the country box's entry, e.g. "Deutschland(49)DE"
  int phoneCode = 0;        // the recipient's country code the box gives
};

// Name lines only when set, street, an empty line after it when STRASSENZUSATZZEILE is set,
// postcode and town, and the country's name when its code is not EIGENERLAENDERCODE.
std::string AddressLabelText(const AddressLabelFields& fields);

// False (after "Ungültige Ettikettenmaße! Abbruch!") when the label rectangle does not fit the
// page. A sender line that is empty or begins with the byte 0xBF is left out.
bool PrintAddressLabel(CPage* page, const std::string& senderLine, const std::string& labelText);

enum class LabelJob { Printed, NoPrinter, InvalidLabel };
// Prints the label as its own job on the named printer. A label that does not fit sends nothing
// to the printer (after its message).
LabelJob PrintAddressLabelJob(const std::string& printerName, const std::string& senderLine,
                              const std::string& labelText);

}  // namespace kalvo
