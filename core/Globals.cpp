#include "core/Globals.h"

#include <mutex>
#include <vector>

namespace kalvo {
namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

RunPaths g_paths;
RunState g_state;
std::function<void(int)> g_poster;

}  // namespace

bool RegisterGlobalReset(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ResetAllGlobals() {
  g_paths = RunPaths();
  g_state = RunState();
  for (auto& r : Resets()) r();
}

RunPaths& Paths() { return g_paths; }
RunState& State() { return g_state; }

void SetMainCommandPoster(std::function<void(int)> poster) { g_poster = std::move(poster); }
void PostMainCommand(int commandId) {
  if (g_poster) g_poster(commandId);
}

}  // namespace kalvo
