/*
 * Looks for signs of a session bus without connecting to it: a given address, then a socket file,
 * then a launcher program.
 */
#include "platform/SessionBus.h"

#include <cstdlib>
#include <sys/stat.h>

#include "platform/Process.h"

namespace kalvo {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

bool SessionBusReachable(const std::string& address, const std::string& runtimeFolder,
                         const std::string& searchPath) {
  if (!address.empty()) return true;
  struct stat st;
  if (!runtimeFolder.empty() && ::stat((runtimeFolder + "/bus").c_str(), &st) == 0 &&
      S_ISSOCK(st.st_mode))
    return true;
  // ProgramInSearchPath would take an empty searchPath as one empty entry, the current folder.
  return !searchPath.empty() && ProgramInSearchPath("dbus-launch", searchPath);
}

bool SessionBusReachable() {
  return SessionBusReachable(Env("DBUS_SESSION_BUS_ADDRESS"), Env("XDG_RUNTIME_DIR"), Env("PATH"));
}

}  // namespace kalvo
