#pragma once
// The composed lines of the address and product search results: one text list per field, entry r
// of every list belonging to result row r. The selection list shows them; the recipient block,
// the placeholders and the item grid take a chosen row from them.
#include <array>
#include <string>
#include <vector>

namespace kalvo {

enum class AddressResult {
  ID, KUNDENNR, NAME3, NAME1, NAME2, TITEL, ANREDE1, ANREDE2, ANREDE3, ANREDE4, ANREDE5,
  VORNAME, ZUNAME, VAR1, VAR2, VAR3, VAR4, VAR5, DATUM, STRASSE, PLZ, ORT, LAND, UID, EMAIL,
  HANDY, OPTIONAL, INFO, TELEFON, FAX, PERSANREDE
};
inline constexpr size_t kAddressResultCount = 31;

enum class ProductResult { ID, STUECK, STAFFEL, KURZBEZ, BEZ, MWST, PREIS };
inline constexpr size_t kProductResultCount = 7;

struct AddressResultLists {
  std::array<std::vector<std::string>, kAddressResultCount> lists;
  std::vector<std::string>& operator[](AddressResult r) { return lists[static_cast<size_t>(r)]; }
  const std::vector<std::string>& operator[](AddressResult r) const {
    return lists[static_cast<size_t>(r)];
  }
  size_t Rows() const { return lists[0].size(); }
  // The entry of the row appended last; empty when there is none.
  std::string Last(AddressResult r) const;
};

struct ProductResultLists {
  std::array<std::vector<std::string>, kProductResultCount> lists;
  std::vector<std::string>& operator[](ProductResult r) { return lists[static_cast<size_t>(r)]; }
  const std::vector<std::string>& operator[](ProductResult r) const {
    return lists[static_cast<size_t>(r)];
  }
  size_t Rows() const { return lists[0].size(); }
};

AddressResultLists& AddressResultColumns();
ProductResultLists& ProductResultColumns();

// Before a new search and at every profile load.
void ClearAddressResultLists();
void ClearProductResultLists();

}  // namespace kalvo
