#pragma once
// The address last taken from the address table, in the fields the documents use.
#include <string>

namespace kalvo {

struct CurrentAddressRecord {
  std::string ID, TITEL, VORNAME, ZUNAME, DATUM, NAME1, NAME2, NAME3, STRASSE, PLZ, ORT, LAND,
      UID, EMAIL, HANDY, OPTIONAL, TELEFON, FAX, KUNDENNR, PERSANREDE, ANREDE1, ANREDE2,
      ANREDE3, ANREDE4, ANREDE5, VAR1, VAR2, VAR3, VAR4, VAR5;
  void Clear() { *this = CurrentAddressRecord(); }
};

CurrentAddressRecord& CurrentAddress();

}  // namespace kalvo
