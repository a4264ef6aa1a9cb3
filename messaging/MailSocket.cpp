/*
 * Wraps POSIX sockets so that connecting, sending and receiving can end by a time limit or an
 * abort. The calls are tried without blocking, and WaitUntil then polls in short slices, asking
 * SockCheckAbort between them. An abort comes from a program-wide callback, guarded by a mutex, or
 * from a stop flag that SockStopScope sets for the current thread.
 */
#include "messaging/MailSocket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include "core/Globals.h"

namespace kalvo {
namespace {

using SteadyClock = std::chrono::steady_clock;

std::mutex g_abortMutex;
SockAbortCheck g_abortCheck = nullptr;
void* g_abortArgument = nullptr;
// The variable exists for its initializer, which registers the cleanup when the program's statics
// are set up.
const bool g_registered = RegisterGlobalReset([] { SockCleanup(); });
thread_local const std::atomic<bool>* t_stop = nullptr;

// A peer that keeps sending must not hold a graceful close for ever.
constexpr int kDrainReadLimitSeconds = 4;
// Checked only between reads, so a read begun just before the end can add its own limit to this.
constexpr int kDrainTotalSeconds = 20;

// A limit of zero or less means no limit. The steady clock keeps changes of the system time from
// shortening or stretching a wait.
struct Deadline {
  explicit Deadline(int limitSeconds)
      : limited(limitSeconds > 0),
        end(SteadyClock::now() + std::chrono::seconds(limitSeconds > 0 ? limitSeconds : 0)) {}
  bool Passed() const { return limited && SteadyClock::now() >= end; }
  bool limited;
  SteadyClock::time_point end;
};

bool WouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK || err == EINTR; }

// 1 means poll reported something, which may be an error or a hang-up; the caller's next socket
// call finds out. 0 stands for limit, abort and a failed poll alike. A limit can be overrun by
// about one slice, as it is checked after the poll.
int WaitUntil(int sock, short events, const Deadline& deadline) {
  for (;;) {
    pollfd p{sock, events, 0};
    int rc = ::poll(&p, 1, SockWaitSliceMs);
    if (rc > 0) return 1;
    if (rc < 0 && errno != EINTR) return 0;
    if (SockCheckAbort() < 0 || deadline.Passed()) return 0;
  }
}

// Returns the bytes sent; fewer than length means an abort, the limit or an error, without telling
// which.
long SendOnce(int sock, const char* bytes, size_t length, int flags, const Deadline& deadline) {
  size_t total = 0;
  while (total < length) {
    if (SockCheckAbort() < 0) break;
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process.
    ssize_t n = ::send(sock, bytes + total, length - total, flags | MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      total += size_t(n);
      continue;
    }
    if (n < 0 && WouldBlock(errno)) {
      if (!WaitUntil(sock, POLLOUT, deadline)) break;
      continue;
    }
    break;
  }
  return long(total);
}

// 0 covers a peer that closed, an abort and the limit; -1 is a socket error with errno left for
// the caller. CSMTP::BrokenText peeks at the socket to tell the cases of 0 apart.
long RecvUntil(int sock, char* buffer, size_t length, int flags, const Deadline& deadline) {
  for (;;) {
    // A peer that never stops sending must not keep an abort waiting.
    if (SockCheckAbort() < 0) return 0;
    ssize_t n = ::recv(sock, buffer, length, flags | MSG_DONTWAIT);
    if (n >= 0) return long(n);
    if (!WouldBlock(errno)) return -1;
    if (!WaitUntil(sock, POLLIN, deadline)) return 0;
  }
}

}  // namespace

int SockInit(std::string* description, SockAbortCheck check, void* argument) {
  std::lock_guard lock(g_abortMutex);
  g_abortCheck = check;
  g_abortArgument = argument;
  if (description) *description = "POSIX sockets";
  return 1;
}

void SockCleanup() {
  std::lock_guard lock(g_abortMutex);
  g_abortCheck = nullptr;
  g_abortArgument = nullptr;
}

int SockCheckAbort() {
  if (t_stop && t_stop->load()) return -1;
  // The lock stays held during the callback, so it cannot still be running once SockCleanup
  // returns. For the same reason the callback must not call back into SockInit, SockCleanup or
  // SockCheckAbort.
  std::lock_guard lock(g_abortMutex);
  return g_abortCheck ? g_abortCheck(g_abortArgument) : 0;
}

// Keeps a pointer to the flag, which must outlive the scope; the saved previous pointer lets
// scopes nest.
SockStopScope::SockStopScope(const std::atomic<bool>& stop) : m_previous(t_stop) { t_stop = &stop; }

SockStopScope::~SockStopScope() { t_stop = m_previous; }

int SockCreate(int family, int type, int protocol) {
  int sock = ::socket(family, type | SOCK_CLOEXEC, protocol);
  if (sock < 0) return -1;
  if (SockSetBlocking(sock, false) != 0) {
    ::close(sock);
    return -1;
  }
  return sock;
}

int SockSetBlocking(int sock, bool blocking) {
  int flags = ::fcntl(sock, F_GETFL, 0);
  if (flags < 0) return -1;
  flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
  return ::fcntl(sock, F_SETFL, flags) == 0 ? 0 : -1;
}

int SockConnect(int sock, const sockaddr* address, socklen_t length, int limitSeconds) {
  if (::connect(sock, address, length) == 0) return 0;
  // On a non-blocking socket EINPROGRESS is the normal start of a connection, not a failure.
  if (errno != EINPROGRESS && errno != EINTR && errno != EAGAIN) return -1;
  if (!WaitUntil(sock, POLLOUT, Deadline(limitSeconds))) return -1;
  // A refused connection also ends the wait; only the socket's error tells the two apart.
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(sock, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return -1;
  return 0;
}

int SockWaitOverlapped(int sock, short events, int limitSeconds) {
  return WaitUntil(sock, events, Deadline(limitSeconds));
}

long SockSendOverlapped(int sock, const char* bytes, size_t length, int flags,
                        int limitSeconds) {
  return SendOnce(sock, bytes, length, flags, Deadline(limitSeconds));
}

long SockRecv(int sock, char* buffer, size_t length, int flags, int limitSeconds) {
  return RecvUntil(sock, buffer, length, flags, Deadline(limitSeconds));
}

// The limit holds for one chunk, not the whole transfer: with 60 seconds, three slow chunks may
// take nearly 180. A result below length means the rest was not sent.
long SockSendAll(int sock, const char* bytes, size_t length, int flags, int limitSeconds) {
  size_t total = 0;
  while (total < length) {
    size_t chunk = std::min(SockSendChunk, length - total);
    auto started = SteadyClock::now();
    long sent = SendOnce(sock, bytes + total, chunk, flags, Deadline(limitSeconds));
    if (sent > 0) total += size_t(sent);
    if (sent < long(chunk)) break;
    if (limitSeconds > 0 && SteadyClock::now() - started > std::chrono::seconds(limitSeconds))
      break;
  }
  return long(total);
}

int SockClose(int sock, bool abortive) {
  if (sock < 0) return 0;
  if (abortive) {
    // Lingering for zero seconds makes close drop unsent data and reset the connection at once.
    linger l{1, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  } else {
    ::shutdown(sock, SHUT_WR);
    Deadline total(kDrainTotalSeconds);
    char discard[256];
    // Reads until the peer closes too, since closing with unread input could reset the connection
    // and cost the peer data still on its way.
    while (!total.Passed() &&
           SockRecv(sock, discard, sizeof discard, 0, kDrainReadLimitSeconds) > 0) {
    }
    ::shutdown(sock, SHUT_RDWR);
  }
  ::close(sock);
  return 0;
}

// Keeps the resolver's order, in which CSMTP::Connect tries the addresses. An empty result stands
// for bad arguments and a failed lookup alike. The lookup itself obeys neither abort nor limit.
std::vector<SockAddress> SockResolve(const std::string& host, int port) {
  std::vector<SockAddress> result;
  if (host.empty() || port <= 0 || port > 65535) return result;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Without a socket type the resolver could list the same address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  std::string service = std::to_string(port);
  if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0) return result;
  for (addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    SockAddress s;
    std::memcpy(&s.address, a->ai_addr, a->ai_addrlen);
    s.length = a->ai_addrlen;
    s.family = a->ai_family;
    result.push_back(s);
  }
  ::freeaddrinfo(list);
  return result;
}

}  // namespace kalvo
