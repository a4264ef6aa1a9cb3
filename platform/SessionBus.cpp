#include "platform/SessionBus.h"

#include <cstdlib>
#include <sys/stat.h>

namespace kalvo {

bool SessionBusNamed(const std::string& address, const std::string& runtimeFolder) {
  if (!address.empty()) return true;
  if (runtimeFolder.empty()) return false;
  struct stat st;
  return ::stat((runtimeFolder + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return SessionBusNamed(address ? address : "", runtime ? runtime : "");
}

}  // namespace kalvo
