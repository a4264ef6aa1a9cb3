#include "data/ResultLists.h"

#include "core/Globals.h"

namespace kalvo {
namespace {
AddressResultLists g_address;
ProductResultLists g_product;
const bool g_registered = RegisterGlobalReset([] {
  ClearAddressResultLists();
  ClearProductResultLists();
});
}  // namespace

std::string AddressResultLists::Last(AddressResult r) const {
  const auto& list = (*this)[r];
  return list.empty() ? std::string() : list.back();
}

AddressResultLists& AddressResultColumns() { return g_address; }
ProductResultLists& ProductResultColumns() { return g_product; }

void ClearAddressResultLists() {
  for (auto& list : g_address.lists) list.clear();
}

void ClearProductResultLists() {
  for (auto& list : g_product.lists) list.clear();
}

}  // namespace kalvo
