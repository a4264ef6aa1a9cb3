#pragma once
// Who this workstation is: the base name of its own files and how the multi-user link knows it.
#include <string>

namespace kalvo {

struct NetworkIdentity {
  std::string OwnHostName;
  std::string OwnAddress;
  std::string ServerAddress;
  int NetworkRole = 0;  // 0 single workstation, 1 client, 2 server
  // kalvo.NE in the start folder and no -N: the application object decides.
  bool MultiUserOn = false;
  std::string AdapterHint;  // shown at the end of the start-up in multi-user operation
  // Where the server listens ("" every local address); runs of the whole program on 127.0.0.1
  // name their loopback address.
  std::string ListenAddress;
};
NetworkIdentity& Net();

// The MAC-based name: bytes 1, 2, 3, 5, a dot and byte 6 ("00:1a:2b:3c:4d:5e" -> "001a2b4d.5e").
std::string MacWorkstationName(const std::string& mac);

// Sets Paths().WorkstationId and ComputerName, and Net()'s host name, address and adapter hint,
// from the host source and the options -H, -C and -T; shows its messages.
void DetectWorkstation();

}  // namespace kalvo
