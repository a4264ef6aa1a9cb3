#include "platform/SessionBus.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvo {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool ProgramInPath(const std::string& name, const std::string& searchPath) {
  size_t start = 0;
  while (start <= searchPath.size()) {
    size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    const std::string folder = searchPath.substr(start, end - start);
    if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool SessionBusReachable(const std::string& address, const std::string& runtimeFolder,
                         const std::string& searchPath) {
  if (!address.empty()) return true;
  struct stat st;
  if (!runtimeFolder.empty() && ::stat((runtimeFolder + "/bus").c_str(), &st) == 0 &&
      S_ISSOCK(st.st_mode))
    return true;
  return ProgramInPath("dbus-launch", searchPath);
}

bool SessionBusReachable() {
  return SessionBusReachable(Env("DBUS_SESSION_BUS_ADDRESS"), Env("XDG_RUNTIME_DIR"), Env("PATH"));
}

}  // namespace kalvo
