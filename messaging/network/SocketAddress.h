#pragma once
// The 16-byte IPv4 socket address that travels in front of datagrams in header mode.
#include <array>
#include <cstdint>
#include <netinet/in.h>
#include <string>

namespace kalvo {

struct SocketAddress {
  sockaddr_in sin{};  // family, port and address in network byte order, 8 zero bytes

  static constexpr size_t kSize = 16;
  static SocketAddress Broadcast();  // family 0, port 0, 255.255.255.255
  // Family IPv4, the address of ResolveHostAddress and the port of GetPortNumber.
  static SocketAddress Resolve(const std::string& host, const std::string& port);

  std::array<unsigned char, kSize> Bytes() const;
  static SocketAddress FromBytes(const unsigned char* bytes);
  uint32_t HostOrderAddress() const { return ntohl(sin.sin_addr.s_addr); }
  int Port() const { return ntohs(sin.sin_port); }
  bool IsBroadcast() const { return sin.sin_addr.s_addr == htonl(INADDR_BROADCAST); }
  bool IsZero() const { return sin.sin_addr.s_addr == 0 && sin.sin_port == 0; }
  // "a.b.c.d"
  std::string DottedAddress() const;
};

// Equal when family, port and address are (the first 8 bytes).
bool operator==(const SocketAddress& a, const SocketAddress& b);

}  // namespace kalvo
