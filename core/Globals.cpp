#include "core/Globals.h"

#include <vector>

#include "core/ProgramServices.h"

namespace kalvo {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

RunPaths g_paths;
RunState g_state;

}  // namespace

bool RegisterGlobalReset(void (*reset)()) {
  Resets().push_back(reset);
  return true;
}

void ResetAllGlobals() {
  g_paths = RunPaths();
  g_state = RunState();
  for (auto reset : Resets()) reset();
}

RunPaths& Paths() { return g_paths; }
RunState& State() { return g_state; }

void PostMainCommand(int commandId) { Services().PostMainCommand(commandId); }

}  // namespace kalvo
