#pragma once
// Socket calls of the mail clients: non-blocking sockets whose connect, send and receive wait in
// short slices, each with an optional limit in seconds (0 or less: none).
#include <atomic>
#include <cstddef>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace kalvo {

constexpr int SockWaitSliceMs = 200;
constexpr size_t SockSendChunk = 4096;

// A negative result asks every wait to give up.
using SockAbortCheck = int (*)(void* argument);

// Installs the abort check (none: nullptr); description gets the library's name. 1 on success.
int SockInit(std::string* description, SockAbortCheck check, void* argument);
void SockCleanup();
int SockCheckAbort();

// While it lives, every wait of this thread also gives up once stop is set: a thread that does
// the mail work of a program can be ended within a wait slice.
class SockStopScope {
 public:
  explicit SockStopScope(const std::atomic<bool>& stop);
  ~SockStopScope();
  SockStopScope(const SockStopScope&) = delete;
  SockStopScope& operator=(const SockStopScope&) = delete;

 private:
  const std::atomic<bool>* m_previous;
};

// A socket already switched to non-blocking; -1 on failure.
int SockCreate(int family, int type, int protocol);
int SockSetBlocking(int sock, bool blocking);

// 0 connected, -1 failed, refused or timed out.
int SockConnect(int sock, const sockaddr* address, socklen_t length, int limitSeconds);

// Waits until the socket is ready for events (POLLIN, POLLOUT); 1 ready, 0 on failure, time-out or
// abort.
int SockWaitOverlapped(int sock, short events, int limitSeconds);

// Sends until everything is out, a wait fails or the limit passes; the bytes sent.
long SockSendOverlapped(int sock, const char* bytes, size_t length, int flags,
                        int limitSeconds = 0);
// Bytes received; 0 when the peer closed or the wait ended without data; -1 on error.
long SockRecv(int sock, char* buffer, size_t length, int flags, int limitSeconds);
// Sends in chunks of SockSendChunk; stops early after a short chunk or a chunk over the limit.
long SockSendAll(int sock, const char* bytes, size_t length, int flags, int limitSeconds);
// Graceful: stop sending, read what the peer still sends, then close. Abortive: reset at once.
int SockClose(int sock, bool abortive);

// The addresses of a host (a dotted address or a name) for a stream connection to port.
struct SockAddress {
  sockaddr_storage address{};
  socklen_t length = 0;
  int family = 0;
};
std::vector<SockAddress> SockResolve(const std::string& host, int port);

}  // namespace kalvo
