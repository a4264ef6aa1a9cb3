#include "messaging/InUseMarker.h"

#include "core/Globals.h"
#include "platform/Clock.h"
#include "platform/FileLock.h"

namespace kalvo {
namespace {
HeldFile g_marker;
}

int SetInUseMarker(int on, bool removeFile) {
  if (on) {
    const HostIdentity& host = Host::Current();
    std::string address = host.ipv4Addresses.empty() ? "127.0.0.1" : host.ipv4Addresses.front();
    return g_marker.Acquire(Paths().InUseMarkerPath, address + " " + host.hostName, true) ? 1 : 0;
  }
  if (!g_marker.IsHeld()) return 0;
  g_marker.Release(removeFile);
  return 1;
}

bool InUseMarkerHeld() { return g_marker.IsHeld(); }

}  // namespace kalvo
