#pragma once
// A print service that is away, as its clients meet it: a port on 127.0.0.1 where nothing
// listens, or one that takes connections and never answers (a scheduler stopped with SIGSTOP
// looks so from outside: the kernel completes the connection, nobody reads).
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kalvo::test {

class SilentServer {
 public:
  // listening: take connections and stay silent; else the port is closed again at once.
  explicit SilentServer(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    if (listening) {
      ::listen(fd_, 64);
    } else {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// CUPS_SERVER for the life of the object; every new thread of libcups reads it.
class CupsServerScope {
 public:
  explicit CupsServerScope(const std::string& address) {
    if (const char* old = std::getenv("CUPS_SERVER")) old_ = old, had_ = true;
    ::setenv("CUPS_SERVER", address.c_str(), 1);
  }
  ~CupsServerScope() {
    if (had_)
      ::setenv("CUPS_SERVER", old_.c_str(), 1);
    else
      ::unsetenv("CUPS_SERVER");
  }

 private:
  std::string old_;
  bool had_ = false;
};

}  // namespace kalvo::test
