#include "core/ProgramEnd.h"

#include <cstdlib>

#include "core/Globals.h"

namespace kalvo {
namespace {
std::function<void(int)> g_handler;
const bool g_registered = RegisterGlobalReset([] { g_handler = nullptr; });
}  // namespace

void SetProgramEndHandler(std::function<void(int)> handler) { g_handler = std::move(handler); }

void EndProgramAtOnce(int exitCode) {
  if (g_handler) {
    g_handler(exitCode);
    return;
  }
  std::exit(exitCode);
}

}  // namespace kalvo
