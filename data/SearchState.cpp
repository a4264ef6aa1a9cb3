/*
 * Supplies the address search field and writes the default into the stored values when it is
 * empty.
 */
#include "data/SearchState.h"

#include "core/valuetable/StoredValues.h"

namespace kalvo {
const std::string& EffectiveAddressSearchField() {
  std::string& field = Stored().addressSearchField;
  if (field.empty()) field = "SUCHBEGRIFF";
  return field;
}

}  // namespace kalvo
