/*
 * One static set of values; a reset assigns into it, so references from Config() stay valid.
 */
#include "core/config/ConfigValues.h"

#include "core/Globals.h"

namespace kalvo {
namespace {
ConfigValues g_config;
const bool g_registered = RegisterGlobalReset([] { ResetConfigValues(); });
}  // namespace

ConfigValues& Config() { return g_config; }
void ResetConfigValues() { g_config = ConfigValues(); }

}  // namespace kalvo
