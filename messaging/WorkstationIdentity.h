#pragma once
// Who this workstation is: the base name of its own files and how the multi-user link knows it.
#include <optional>
#include <string>

#include "core/Outcome.h"

namespace kalvo {

struct NetworkIdentity {
  std::string ownHostName;
  std::string ownAddress;
  std::string serverAddress;
  int networkRole = 0;  // 0 single workstation, 1 client, 2 server
  // kalvo.NE in the start folder and no -N: the application object decides.
  bool multiUserOn = false;
  std::string adapterHint;  // shown at the end of the start-up in multi-user operation
  // Where the server listens ("" every local address); runs of the whole program on 127.0.0.1
  // name their loopback address.
  std::string listenAddress;
};
NetworkIdentity& Net();

// The MAC-based name: bytes 1, 2, 3, 5, a dot and byte 6 ("00:1a:2b:3c:4d:5e" -> "001a2b4d.5e").
std::string MacWorkstationName(const std::string& mac);

// What the detection has to tell, for the start-up to show in this order: an adapter -C names
// that is not there (the first address is taken), and the address list -T asks for.
struct [[nodiscard]] WorkstationNotes {
  Outcome adapterMissing;
  std::optional<std::string> addressList;
};

// Sets Paths().WorkstationId and ComputerName, and Net()'s host name, address and adapter hint,
// from the host source and the options -H, -C and -T.
WorkstationNotes DetectWorkstation();

}  // namespace kalvo
