#pragma once
// TLS over one of the mail clients' connected non-blocking sockets (POP3 after STLS). The server's
// certificate is checked against the system's trusted store and against the host name or address
// the user configured; a server that fails the check gets no password. Every wait is bounded.
#include <cstddef>
#include <memory>
#include <string>

namespace kalvo {

class TlsChannel {
 public:
  ~TlsChannel();
  TlsChannel(const TlsChannel&) = delete;
  TlsChannel& operator=(const TlsChannel&) = delete;

  // A channel after a finished and verified handshake, or none with why set (German).
  static std::unique_ptr<TlsChannel> Start(int socket, const std::string& host,
                                           int timeoutSeconds, std::string& why);

  // As SockRecv: bytes received, 0 when the peer closed or the wait ended, -1 on error.
  long Recv(char* buffer, size_t length, int timeoutSeconds);
  // The bytes sent; fewer than length when the connection failed or the wait ended.
  [[nodiscard]] long SendAll(const char* bytes, size_t length, int timeoutSeconds);
  // Says goodbye without waiting for the answer; the socket stays the caller's to close.
  void Shutdown();

 private:
  struct State;
  explicit TlsChannel(std::unique_ptr<State> state);
  std::unique_ptr<State> m_state;
};

}  // namespace kalvo
