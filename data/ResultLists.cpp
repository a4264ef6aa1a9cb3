/*
 * Reads the newest address row and empties the result lists, all columns together so that their
 * rows stay aligned.
 */
#include "data/ResultLists.h"

namespace kalvo {

std::string AddressResultLists::Last(AddressResult r) const {
  const auto& list = (*this)[r];
  return list.empty() ? std::string() : list.back();
}

void ClearAddressResultLists() {
  for (auto& list : AddressResultColumns().lists) list.clear();
}

void ClearProductResultLists() {
  for (auto& list : ProductResultColumns().lists) list.clear();
}

}  // namespace kalvo
