#pragma once
// The filter the product search applies to each result row it appends.
#include <array>
#include <string>
#include <vector>

namespace kalvo {

// The seven product result lists, in their order.
enum ProductResultList { kProductId, kProductStueck, kProductStaffel, kProductKurzbez,
                         kProductBez, kProductMwst, kProductPreis, kProductListCount };
using ProductResultLists = std::array<std::vector<std::string>*, kProductListCount>;

// 1 when the last row is kept: both terms empty, or KURZBEZ holds the number term, or BEZ the
// text term (upper case compared). Otherwise the last entry of every list is removed and the
// result is 0.
int ProductSearchSelectionCheck(const std::string& numberTerm, const std::string& textTerm,
                                const ProductResultLists& lists);

}  // namespace kalvo
