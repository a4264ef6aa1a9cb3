#pragma once
// A listening socket on a free port of 127.0.0.1 for the scripted peers of the mail tests.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace kalvo::test {

// The listening socket; port gets the port the system chose.
inline int ListenOnLoopback(int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listener, 4);
  socklen_t len = sizeof a;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  return listener;
}

}  // namespace kalvo::test
