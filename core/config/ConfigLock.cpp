/*
 * Two separate static handles let the configuration lock and the held file be taken and released
 * independently; a global reset releases both.
 */
#include "core/config/ConfigLock.h"

#include "core/Globals.h"
#include "platform/Cp1252.h"
#include "platform/FileLock.h"

namespace kalvo {
namespace {
HeldFile g_configLock;
HeldFile g_heldFile;
const bool g_registered = RegisterGlobalReset([] {
  g_configLock.Release();
  g_heldFile.Release();
});
}  // namespace

int CreateConfigLockFile(const std::string& path) {
  CloseConfigLockFile();
  return g_configLock.Acquire(path, "xx", true) ? 1 : 0;
}

int CloseConfigLockFile() {
  g_configLock.Release();
  return 0;
}

int WriteHeldFile(const std::string& path, const std::string& text) {
  return g_heldFile.Acquire(path, Utf8ToCp1252(text), true) ? 1 : 0;
}

// IsHeld() is asked before Release(), because the result tells the caller whether there was a file
// to close.
int CloseHeldFile() {
  if (!g_heldFile.IsHeld()) return 0;
  g_heldFile.Release();
  return 1;
}

}  // namespace kalvo
