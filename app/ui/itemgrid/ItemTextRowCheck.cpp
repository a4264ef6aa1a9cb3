// Kept apart: the item texts name their result-list array type as the data layer names its
// result-list record.
#include "app/ui/itemgrid/ItemTextRowCheck.h"

#include "documents/ProductSearchCheck.h"

namespace kalvo {

ProductRowCheck ItemTextRowCheck() {
  return [](const std::string& number, const std::string& description,
            const std::array<std::vector<std::string>*, 7>& lists) {
    return ProductSearchSelectionCheck(number, description, lists);
  };
}

}  // namespace kalvo
