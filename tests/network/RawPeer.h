#pragma once
// A plain TCP peer of 127.0.0.1 that speaks the protocol by hand, or does not speak at all.
#include <arpa/inet.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "platform/Cp1252.h"

namespace kalvo::test {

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
  // Every message that came within the time, split at the NULs. The server's read checks are
  // answered, as a workstation that reads does, and not returned.
  std::vector<std::string> Read(int ms) {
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
      ms = 50;
    }
    size_t at;
    while ((at = pending_.find('\0')) != std::string::npos) {
      std::string message = Cp1252ToUtf8(pending_.substr(0, at));
      pending_.erase(0, at + 1);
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

 private:
  std::string pending_;
};

}  // namespace kalvo::test
