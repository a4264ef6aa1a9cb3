/*
 * Holds one address for the whole program and registers its clearing with the global reset.
 */
#include "data/CurrentAddress.h"

#include "core/Globals.h"

namespace kalvo {
namespace {
CurrentAddressRecord g_current;
const bool g_registered = RegisterGlobalReset([] { g_current.Clear(); });
}  // namespace

CurrentAddressRecord& CurrentAddress() { return g_current; }

}  // namespace kalvo
