/*
 * Works out the name, host and network address this workstation goes by. DetectWorkstation reads
 * the host data and the options, writes the results into the shared Paths() and Net(), and returns
 * what the user should be told. A name from the network card is set first, and the host name may
 * replace it.
 */
#include "messaging/WorkstationIdentity.h"

#include <cstdio>

#include "core/Globals.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
#include "platform/Clock.h"

namespace kalvo {
namespace {
NetworkIdentity g_net;
// Exists only so that the registration runs at program start; the reset puts g_net back to its
// defaults.
const bool g_registered = RegisterGlobalReset([] { g_net = NetworkIdentity(); });
}  // namespace

NetworkIdentity& Net() { return g_net; }

std::string MacWorkstationName(const std::string& mac) {
  std::string hex = ToLowerHex(mac);
  // Anything but six bytes gives an empty name, and the caller then keeps its fallback.
  if (hex.size() != 12) return {};
  return hex.substr(0, 6) + hex.substr(8, 2) + "." + hex.substr(10, 2);
}

WorkstationNotes DetectWorkstation() {
  RunPaths& paths = Paths();
  NetworkIdentity& net = Net();
  const HostIdentity& host = Host::Current();
  const ProgramOptions& o = Options();
  // Stays in force when there is no MAC address or the first one is unusable.
  paths.workstationId = "kalvotmp.db";
  net.adapterHint.clear();
  net.ownHostName.clear();
  net.ownAddress.clear();
  if (!host.macAddresses.empty()) {
    std::string name = MacWorkstationName(host.macAddresses.front());
    if (!name.empty()) paths.workstationId = name;
  }
  WorkstationNotes notes;
  if (o.useHostName == 0) return notes;

  std::string list;
  for (size_t j = 0; j < host.ipv4Addresses.size(); ++j) {
    char line[512];
    // The number after -C is the position in ipv4Addresses, counted from 0, just as
    // networkAdapterIndex is used below.
    std::snprintf(line, sizeof line, "Rechnername:    %s\t Adresse: %s\t Parameter: -C%d\n",
                  host.hostName.c_str(), host.ipv4Addresses[j].c_str(), int(j));
    list += line;
  }
  std::string chosen;
  int index = o.networkAdapterIndex;
  if (index >= 0 && size_t(index) < host.ipv4Addresses.size()) chosen = host.ipv4Addresses[index];
  if (chosen.empty()) {
    if (!host.ipv4Addresses.empty()) chosen = host.ipv4Addresses.front();
    // A negative index means that no adapter was asked for, so taking the first address is then no
    // failure. With 2 addresses, index 2 is reported and the first one is used.
    if (index >= 0)
      notes.adapterMissing = Outcome::Failed(
          FailureKind::NotFound, "Die angegebene Netzwerkkarte wurde nicht gefunden!\n\n" + list);
  }
  if (index < 0 && host.ipv4Addresses.size() > 1) {
    net.adapterHint =
        "Bitte bestimmen Sie die zu verwendende Netzwerkkarte,\nindem Sie einen der folgenden "
        "Programmparameter angeben:\n\n" +
        list;
  }
  if (o.showNetworkAddresses) notes.addressList = list;
  // A longer host name leaves the MAC-based name or the fallback in place, but is still stored in
  // full as ownHostName and computerName.
  if (host.hostName.size() <= 30) paths.workstationId = host.hostName + ".xx";
  net.ownAddress = chosen;
  net.ownHostName = host.hostName;
  paths.computerName = host.hostName;
  return notes;
}

}  // namespace kalvo
