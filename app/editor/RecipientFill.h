#pragma once
// The recipient block of the editor filled from an address: the values of one address, the
// postcode as the country writes it, and the contact line under the block.
#include <string>

#include "app/editor/RecipientValues.h"

namespace kalvo {

// The values of one address in the order the editor takes them (an address search row or the
// current address; INFO only comes with a search row).
struct AddressValues {
  std::string ID, TITEL, VORNAME, ZUNAME, DATUM, NAME1, NAME2, NAME3, STRASSE, PLZ, ORT, LAND,
      UID, EMAIL, HANDY, OPTIONAL, INFO, TELEFON, FAX, KUNDENNR, PERSANREDE, ANREDE1, ANREDE2,
      ANREDE3, ANREDE4, ANREDE5, VAR1, VAR2, VAR3, VAR4, VAR5;
};

// The address search results (the rows of the selection list), row by row: empty values
// outside them. Replacing writes only into an existing row.
int AddressResultCount();
AddressValues AddressResultRow(int row);
void ReplaceAddressResultRow(int row, const AddressValues& values);
// The address read last into the current address (without INFO).
AddressValues CurrentAddressValues();

// The address search's row (-1: the current address) into the recipient block, its selection
// noted; the address as taken, and the country table's index its country names (-1: none, the
// country stays as it was).
struct TakenAddress {
  AddressValues address;
  int countryIndex = -1;
};
TakenAddress TakeAddressInto(RecipientValues& v, int row);

// Index of Germany in the country table: its postcodes have five digits.
inline constexpr int kGermanyCountryIndex = 9;

struct PostcodeChoice {
  std::string postcode;
  std::string countryLookup;  // the text the country is looked up by
};
// The postcode as it goes into the recipient block. countryIndex is the index the address's
// LAND text found in the country table (used only when LAND is not empty). Numeric postcodes
// are padded with zeros to four digits (five in Germany); others stay as they are.
PostcodeChoice PadPostcode(const std::string& postcode, const std::string& land, int countryIndex,
                           int ownCountryCode);

// "Telefon: ...   Handy: ...   E-Mail: ...   Fax: ..." for every value longer than three
// characters, trailing blanks removed.
std::string ContactLine(const std::string& phone, const std::string& mobile,
                        const std::string& email, const std::string& fax);
// The customer number typed or scanned into the contact line: a text of exactly 13 characters
// is an EAN-13 code and gives its first 12.
std::string ContactLineCustomerNumber(const std::string& contactLine);

// DATUM of an address ("2001-05-03" or "20010503") as a YYYYMMDD date.
int AddressDate(const std::string& datum);

// The telephone code written in parentheses in a country entry ("Deutschland(49)DE"), or the
// default when the text holds none.
int CountryCodeOfEntry(const std::string& entry, int defaultCode);
// The country box's text as the recipient's country code: "(" counts as "[", and the at most
// four characters after the first "[" are the code (0 when they do not begin with a digit);
// without a bracket the own country's code.
int CountryCodeOfBoxText(const std::string& text, int ownCountryCode);
// The country's name for exports and the salutation preview: the entry's text before "(" (the
// code when there is no "("), empty for the own country.
std::string CountryNameOfEntry(const std::string& entry, int ownCountryCode, int defaultCode);

}  // namespace kalvo
