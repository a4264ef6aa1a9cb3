#include "data/SearchState.h"

#include "core/Globals.h"
#include "core/valuetable/StoredValues.h"

namespace kalvo {
namespace {
SearchStateRecord g_state;
const bool g_registered = RegisterGlobalReset([] { g_state = SearchStateRecord(); });
}  // namespace

SearchStateRecord& SearchState() { return g_state; }

const std::string& EffectiveAddressSearchField() {
  std::string& field = Stored().AddressSearchField;
  if (field.empty()) field = "SUCHBEGRIFF";
  return field;
}

}  // namespace kalvo
