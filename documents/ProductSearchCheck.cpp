/*
 * Decides whether the product row just appended to the result lists stays, and takes it back if
 * not.
 */
#include "documents/ProductSearchCheck.h"

#include "platform/FileLookup.h"

namespace kalvo {
namespace {

bool LastHolds(const std::vector<std::string>* list, const std::string& term) {
  // An empty term would be found in any text and keep every row when only the other term is given.
  if (term.empty() || !list || list->empty()) return false;
  return ToUpperLatin1(list->back()).find(ToUpperLatin1(term)) != std::string::npos;
}

}  // namespace

int ProductSearchSelectionCheck(const std::string& numberTerm, const std::string& textTerm,
                                const ProductResultLists& lists) {
  if (numberTerm.empty() && textTerm.empty()) return 1;
  if (LastHolds(lists[kProductKurzbez], numberTerm) || LastHolds(lists[kProductBez], textTerm))
    return 1;
  // Removing from each list together keeps their rows aligned.
  for (std::vector<std::string>* list : lists)
    if (list && !list->empty()) list->pop_back();
  return 0;
}

}  // namespace kalvo
