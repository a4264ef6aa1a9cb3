/*
 * Holds the command-line options and registers a reset that restores their defaults.
 */
#include "core/Options.h"

#include "core/Globals.h"

namespace kalvo {
namespace {
ProgramOptions g_options;
const bool g_registered = RegisterGlobalReset([] { g_options = ProgramOptions(); });
}  // namespace

ProgramOptions& Options() { return g_options; }

}  // namespace kalvo
