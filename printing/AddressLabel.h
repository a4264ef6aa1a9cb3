#pragma once
// The address label: the recipient's lines with the country for foreign addresses, laid out
// with the sender line in the label rectangle of ADRETTIKETTFORMAT.
#include <string>

#include "core/Outcome.h"
#include "printing/PrinterBackend.h"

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

// Refused with "Ungültige Ettikettenmaße! Abbruch!", for the caller to show, when the label
// rectangle does not fit the page. A sender line that is empty or begins with the byte 0xBF is
// left out.
Outcome PrintAddressLabel(CPage* page, const std::string& senderLine, const std::string& labelText);

// Prints the label as its own job on the named printer (printer 3). The failure, for the command
// to show: the printer could not be opened, the label does not fit (nothing reaches the printer
// then), or the printer did not take the job; or the stopped queue the label waits on.
EndedJob PrintAddressLabelJob(const std::string& printerName, const std::string& senderLine,
                              const std::string& labelText);

}  // namespace kalvo
