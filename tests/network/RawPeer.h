#pragma once
// A plain TCP peer of 127.0.0.1 that speaks the protocol by hand, or does not speak at all.
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "messaging/network/NetMessages.h"
#include "messaging/network/OfficeKey.h"
#include "platform/Cp1252.h"

namespace kalvo::test {

// The office's key of the tests' workstations.
inline const std::string kTestOfficeKey = "0123456789abcdef0123456789abcdef-Testbuero";

class RawPeer {
 public:
  // receiveBuffer > 0: the peer's socket takes only that much before the sender must wait.
  explicit RawPeer(const std::string& port, int receiveBuffer = 0) {
    if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(std::stoi(port)));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  }
  ~RawPeer() { ::close(fd); }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;
  void Send(const std::string& text) {
    std::string bytes = Utf8ToCp1252(text) + "\r\n";
    bytes.push_back('\0');
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  // The login the server takes: the proof of the office's key for the challenge the server
  // sent this connection, waited for (bounded). False when no challenge came.
  bool SendLogin(const std::string& host, const std::string& officeKey = kTestOfficeKey,
                 const std::string& address = "127.0.0.1") {
    for (int waited = 0; challenge.empty() && !closedByServer && waited < 10000; waited += 50)
      Read(50, 0);
    if (challenge.empty()) return false;
    Send(FormatLogin(address, host, LoginProof(officeKey, challenge, address, host)));
    return true;
  }
  // Every message that came within the time, split at the NULs. The server's read checks are
  // answered, as a workstation that reads does, and not returned; its challenge is kept.
  // After the first bytes it waits up to `more` ms for further ones.
  std::vector<std::string> Read(int ms, int more = 50) {
    std::vector<std::string> out;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, ms) == 1) {
      char buf[2048];
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) {
        closedByServer = true;
        break;
      }
      pending_.append(buf, size_t(n));
      ms = more;
    }
    size_t at;
    while ((at = pending_.find('\0')) != std::string::npos) {
      std::string message = Cp1252ToUtf8(pending_.substr(0, at));
      pending_.erase(0, at + 1);
      if (message.rfind("11\t", 0) == 0) {
        challenge = message.substr(3, message.find('\r') - 3);
        continue;
      }
      if (message.rfind("8\t", 0) == 0) {
        Send(message.substr(0, message.find('\r')));
        ++checksAnswered;
        continue;
      }
      out.push_back(std::move(message));
    }
    return out;
  }
  // Throws away what has come, without waiting: a peer that only has to keep reading (and so
  // answers the read checks among it).
  void Discard() { Read(0); }
  // Reads until the server closes the connection, at most the time; whether it did.
  bool ClosedWithin(int ms) {
    for (int waited = 0; waited < ms && !closedByServer; waited += 100) Read(100);
    return closedByServer;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  bool connected = false;
  bool closedByServer = false;
  int checksAnswered = 0;
  std::string challenge;  // the server's, once it came

 private:
  std::string pending_;
};

}  // namespace kalvo::test
