/*
 * Settles whether this instance acts as server or client, with a lock on one file as the judge.
 * DecideNetworkRole goes through CheckInUseMarker, which tries for the lock only if the configured
 * server name fits this host. The one HeldFile below carries the state, so the server role rests
 * on that object keeping the file.
 */
#include "messaging/InUseMarker.h"

#include <cctype>

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/Cp1252.h"
#include "platform/FileLock.h"
#include "platform/Files.h"

namespace kalvo {
namespace {
HeldFile g_marker;

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

int SetInUseMarker(int on, bool removeFile) {
  if (on) {
    const NetworkIdentity& net = Net();
    // The text goes out in Cp1252, and ReadInUseMarker converts it back; both sides must keep the
    // same encoding.
    return g_marker.Acquire(Paths().inUseMarkerPath,
                            Utf8ToCp1252(net.ownAddress + " " + net.ownHostName), true)
               ? 1
               : 0;
  }
  if (!g_marker.IsHeld()) return 0;
  g_marker.Release(removeFile);
  return 1;
}

bool InUseMarkerHeld() { return g_marker.IsHeld(); }

bool NamedServerIsThisHost(const std::string& serverName, const std::string& hostName) {
  std::string name = Trim(serverName);
  // With no name configured, any host may try, and the lock alone decides.
  if (name.empty()) return true;
  // The file server's name as a Windows path gives it: "\\BUERO1".
  while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.erase(0, 1);
  return !hostName.empty() && Lower(name) == Lower(hostName);
}

int CheckInUseMarker() {
  if (!NamedServerIsThisHost(Config().SERVERNAME, Net().ownHostName)) return 0;
  return SetInUseMarker(1);
}

std::string ReadInUseMarker() { return ReadInUseMarker(Paths().inUseMarkerPath); }

std::string ReadInUseMarker(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return {};
  std::vector<std::string> lines = SplitLines(Cp1252ToUtf8(*bytes));
  std::string line = lines.empty() ? std::string() : lines.front();
  return line.size() > 77 ? line.substr(0, 77) : line;
}

void DecideNetworkRole() {
  NetworkIdentity& net = Net();
  if (CheckInUseMarker()) {
    net.serverAddress = net.ownAddress;
    net.networkRole = 2;
  } else {
    // The client gets the whole line, address and host name together, while the server above
    // stores its bare address.
    net.serverAddress = ReadInUseMarker();
    net.networkRole = 1;
  }
}

}  // namespace kalvo
