/*
 * Takes an address, from a row of the result lists or from the current address record, and spreads
 * it over the recipient fields. TakeAddressInto drives this: it loads the address, selects it,
 * copies the fields, then settles postcode and country together because each depends on the other.
 * The smaller functions read country codes and names out of list entries, and build or read the
 * contact line.
 */
#include "app/editor/RecipientFill.h"

#include <cstdio>

#include "app/editor/EditorLayoutAndSelection.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "data/CountryTable.h"
#include "data/CurrentAddress.h"
#include "data/ResultLists.h"
#include "platform/Decimal.h"

namespace kalvo {
namespace {

using A = AddressResult;

// The fields of an address value record and the result lists they come from.
struct AddressField {
  std::string AddressValues::*value;
  A result;
};
// One table serves both reading and replacing a row. A field left out here would stay empty on
// reading and keep its old value on replacing.
const AddressField kAddressFields[] = {
    {&AddressValues::ID, A::ID},           {&AddressValues::TITEL, A::TITEL},
    {&AddressValues::VORNAME, A::VORNAME}, {&AddressValues::ZUNAME, A::ZUNAME},
    {&AddressValues::DATUM, A::DATUM},     {&AddressValues::NAME1, A::NAME1},
    {&AddressValues::NAME2, A::NAME2},     {&AddressValues::NAME3, A::NAME3},
    {&AddressValues::STRASSE, A::STRASSE}, {&AddressValues::PLZ, A::PLZ},
    {&AddressValues::ORT, A::ORT},         {&AddressValues::LAND, A::LAND},
    {&AddressValues::UID, A::UID},         {&AddressValues::EMAIL, A::EMAIL},
    {&AddressValues::HANDY, A::HANDY},     {&AddressValues::OPTIONAL, A::OPTIONAL},
    {&AddressValues::INFO, A::INFO},       {&AddressValues::TELEFON, A::TELEFON},
    {&AddressValues::FAX, A::FAX},         {&AddressValues::KUNDENNR, A::KUNDENNR},
    {&AddressValues::PERSANREDE, A::PERSANREDE}, {&AddressValues::ANREDE1, A::ANREDE1},
    {&AddressValues::ANREDE2, A::ANREDE2}, {&AddressValues::ANREDE3, A::ANREDE3},
    {&AddressValues::ANREDE4, A::ANREDE4}, {&AddressValues::ANREDE5, A::ANREDE5},
    {&AddressValues::VAR1, A::VAR1},       {&AddressValues::VAR2, A::VAR2},
    {&AddressValues::VAR3, A::VAR3},       {&AddressValues::VAR4, A::VAR4},
    {&AddressValues::VAR5, A::VAR5},
};

// An empty text is no number, and a sign, blank or letter anywhere rules it out as well.
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Zero padding only where the postcode is a number: a padded "0000" for an empty or a lettered
// postcode would replace what the address holds.
std::string Padded(const std::string& postcode, int digits) {
  std::string trimmed = Trim(postcode);
  if (!AllDigits(trimmed)) return postcode;
  char buf[32];
  // The width is a minimum: "1067" with 5 digits becomes "01067", while "12345" with 4 stays as it
  // is. The conversion goes through a number, so surplus leading zeros are dropped.
  std::snprintf(buf, sizeof buf, "%0*lld", digits, LeadingInteger(trimmed));
  return buf;
}

}  // namespace

int AddressResultCount() { return int(AddressResultColumns().Rows()); }

AddressValues AddressResultRow(int row) {
  AddressValues v;
  const AddressResultLists& lists = AddressResultColumns();
  for (const AddressField& f : kAddressFields) {
    const auto& list = lists[f.result];
    // Each list is checked against its own length, so a row missing from one list leaves just that
    // field empty.
    if (row >= 0 && size_t(row) < list.size()) v.*f.value = list[size_t(row)];
  }
  return v;
}

void ReplaceAddressResultRow(int row, const AddressValues& v) {
  AddressResultLists& lists = AddressResultColumns();
  for (const AddressField& f : kAddressFields) {
    auto& list = lists[f.result];
    // Existing entries are replaced, never appended; a row out of range changes nothing.
    if (row >= 0 && size_t(row) < list.size()) list[size_t(row)] = v.*f.value;
  }
}

AddressValues CurrentAddressValues() {
  const CurrentAddressRecord& c = CurrentAddress();
  // The values are matched by position, so their order must follow the member order of
  // AddressValues. The empty text holds the place of INFO.
  return {c.ID,      c.TITEL,  c.VORNAME,  c.ZUNAME,   c.DATUM,      c.NAME1,   c.NAME2,
          c.NAME3,   c.STRASSE, c.PLZ,     c.ORT,      c.LAND,       c.UID,     c.EMAIL,
          c.HANDY,   c.OPTIONAL, "",       c.TELEFON,  c.FAX,        c.KUNDENNR, c.PERSANREDE,
          c.ANREDE1, c.ANREDE2, c.ANREDE3, c.ANREDE4,  c.ANREDE5,    c.VAR1,    c.VAR2,
          c.VAR3,    c.VAR4,    c.VAR5};
}

// With a country given, Germany pads to 5 digits and any other country to 4: "800" becomes "0800".
// Without one, the own country decides: code 49 pads to 5, another code leaves the postcode as it
// is. In that case the own code also becomes the text to look the country up by.
PostcodeChoice PadPostcode(const std::string& postcode, const std::string& land, int countryIndex,
                           int ownCountryCode) {
  PostcodeChoice out{postcode, land};
  if (!land.empty()) {
    if (countryIndex != kGermanyCountryIndex)
      out.postcode = Padded(postcode, 4);
    else if (postcode.size() < 5)
      out.postcode = Padded(postcode, 5);
    return out;
  }
  if (ownCountryCode == 49) {
    if (postcode.size() < 5) out.postcode = Padded(postcode, 5);
    out.countryLookup = "49";
    return out;
  }
  out.countryLookup = std::to_string(ownCountryCode);
  return out;
}

// Values of up to three characters are left out together with their label. Each part ends in three
// blanks as separator, and those after the last part are removed.
std::string ContactLine(const std::string& phone, const std::string& mobile,
                        const std::string& email, const std::string& fax) {
  const std::pair<const char*, const std::string*> parts[] = {
      {"Telefon: ", &phone}, {"Handy: ", &mobile}, {"E-Mail: ", &email}, {"Fax: ", &fax}};
  std::string line;
  for (const auto& [label, value] : parts)
    if (value->size() > 3) line += label + *value + "   ";
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// Only a line of exactly 13 characters is cut, losing its last one; any other length is returned
// whole.
std::string ContactLineCustomerNumber(const std::string& contactLine) {
  return contactLine.size() == 13 ? contactLine.substr(0, 12) : contactLine;
}

int AddressDate(const std::string& datum) {
  // Without its dashes a date reads as one number: "2024-03-15" gives 20240315.
  return int(LeadingInteger(ReplaceAll(datum, "-", "")));
}

// "Schweiz (41)" gives 41. Without a closing bracket the rest of the text is read, and a code of 0
// or less falls back to the default.
int CountryCodeOfEntry(const std::string& entry, int defaultCode) {
  size_t open = entry.find('(');
  if (open == std::string::npos) return defaultCode;
  size_t close = entry.find(')', open);
  std::string code = entry.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
  // Brackets without a code in them hold none.
  long long value = LeadingInteger(Trim(code));
  return value > 0 ? int(value) : defaultCode;
}

// Accepts round and square brackets and reads at most four characters after the first one. No
// bracket means the own country, but a bracket not followed by a digit gives 0, unlike
// CountryCodeOfEntry with its default.
int CountryCodeOfBoxText(const std::string& text, int ownCountryCode) {
  std::string t = ReplaceAll(ReplaceAll(text, "(", "["), ")", "]");
  size_t open = t.find('[');
  if (open == std::string::npos) return ownCountryCode;
  std::string code = t.substr(open + 1, 4);
  if (code.empty() || code[0] < '0' || code[0] > '9') return 0;
  return int(LeadingInteger(code));
}

// The own country has no name in an address, so it gives an empty text. An entry without a bracket
// gives its code as text; otherwise the part before the bracket is returned, including the blank
// in front of it.
std::string CountryNameOfEntry(const std::string& entry, int ownCountryCode, int defaultCode) {
  int code = CountryCodeOfEntry(entry, defaultCode);
  if (code == ownCountryCode) return {};
  size_t open = entry.find('(');
  if (open == std::string::npos) return std::to_string(code);
  return entry.substr(0, open);
}

// Row -1 takes the current address. Any other row outside the lists leaves the record empty, and
// the copy below then clears the recipient's fields instead of keeping the old ones.
TakenAddress TakeAddressInto(RecipientValues& v, int row) {
  AddressValues a;
  if (row == -1)
    a = CurrentAddressValues();
  else if (row >= 0 && row < AddressResultCount())
    a = AddressResultRow(row);
  SelectRecord(1, row);

  v.currentAddressId = int(LeadingInteger(a.KUNDENNR));
  // The shown number is the address id plus a configured addition: with 10000, id 123 shows as
  // 10123. EditedDocument::LoadStored subtracts the same addition to get the id back.
  v.customerNumber = std::to_string(long(v.currentAddressId) + Config().ODBCKUNDENNRADDITION);
  v.recipient1 = a.NAME3;  // "z. Hd."
  v.recipient2 = a.NAME1;
  v.recipient3 = a.NAME2;
  v.street = a.STRASSE;
  v.town = a.ORT;
  v.email = a.EMAIL;
  v.mobile = a.HANDY;
  v.title = a.TITEL;
  v.firstName = a.VORNAME;
  v.surname = a.ZUNAME;
  v.personalSalutation = a.PERSANREDE;
  v.fax = a.FAX;
  v.var = {a.VAR1, a.VAR2, a.VAR3, a.VAR4, a.VAR5};
  v.addressDate = AddressDate(a.DATUM);
  v.phone = a.TELEFON;
  v.addressReference = a.OPTIONAL;

  const int own = Config().EIGENERLAENDERCODE;
  // The index must be known before the padding, which depends on it. For an address without a
  // country the lookup comes afterwards, since PadPostcode supplies the code to search for.
  int index = a.LAND.empty() ? -1 : FindCountry(a.LAND);
  PostcodeChoice postcode = PadPostcode(a.PLZ, a.LAND, index, own);
  if (a.LAND.empty()) index = FindCountry(postcode.countryLookup);
  v.postcode = postcode.postcode;
  return {a, index};
}

}  // namespace kalvo
