/*
 * Builds socket addresses from a host and port, turns them into the 16 raw bytes of a datagram
 * header and back, and keeps the fields in network byte order throughout.
 */
#include "messaging/network/SocketAddress.h"

#include <arpa/inet.h>
#include <cstring>

#include "messaging/network/CSocketComm.h"

namespace kalvo {

SocketAddress SocketAddress::Broadcast() {
  SocketAddress a;
  a.sin.sin_family = 0;
  a.sin.sin_addr.s_addr = htonl(INADDR_BROADCAST);
  return a;
}

SocketAddress SocketAddress::Resolve(const std::string& host, const std::string& port) {
  SocketAddress a;
  a.sin.sin_family = AF_INET;
  // ResolveHostAddress and GetPortNumber give host order, so both values are swapped here.
  a.sin.sin_addr.s_addr = htonl(CSocketComm::ResolveHostAddress(host));
  a.sin.sin_port = htons(uint16_t(CSocketComm::GetPortNumber(port)));
  return a;
}

std::array<unsigned char, SocketAddress::kSize> SocketAddress::Bytes() const {
  std::array<unsigned char, kSize> b{};
  std::memcpy(b.data(), &sin, kSize);
  return b;
}

SocketAddress SocketAddress::FromBytes(const unsigned char* bytes) {
  SocketAddress a;
  std::memcpy(&a.sin, bytes, kSize);
  return a;
}

std::string SocketAddress::DottedAddress() const {
  char buf[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &sin.sin_addr, buf, sizeof buf);
  return buf;
}

bool operator==(const SocketAddress& a, const SocketAddress& b) {
  // Two bytes of family, two of port and four of address; the padding behind them does not count.
  return std::memcmp(&a.sin, &b.sin, 8) == 0;
}

}  // namespace kalvo
