/*
 * Holds the one save-state record and registers its return to defaults at a global reset.
 */
#include "documents/SaveState.h"

#include "core/Globals.h"

namespace kalvo {
namespace {

SaveStateRecord g_state;
const bool g_registered = RegisterGlobalReset([] { g_state = SaveStateRecord(); });

}  // namespace

SaveStateRecord& SaveState() { return g_state; }

}  // namespace kalvo
