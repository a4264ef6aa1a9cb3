/*
 * Runs one TCP or UDP socket together with the thread that reads it. CreateSocket, Connect or
 * Adopt supplies the descriptor, and StartThread then runs the loops that hand bytes to
 * OnDataReceived and changes of state to OnEvent. Stream data is queued under m_sendMutex and
 * written without waiting, first by the sender and later by the receive thread. Closing takes two
 * steps: CloseSocket marks the socket and shuts it down, and CloseNow gives up the descriptor
 * after Stop has joined the thread, so its number cannot be reused while the thread still polls
 * it.
 */
#include "messaging/network/CSocketComm.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/Options.h"
#include "platform/Clock.h"

namespace kalvo {
namespace {

// Send and Receive use kSize both as the header length and as the size of an address, so a
// platform where they differ must not build.
static_assert(sizeof(sockaddr_in) == SocketAddress::kSize);

constexpr int kConnectLimitMs = 5000;

// The stop flag of the receive thread the calling code runs on; null on other threads.
thread_local const std::atomic<bool>* t_stopFlag = nullptr;

// An empty text keeps INADDR_ANY, and port 0 leaves the choice of a port to the kernel, as
// ConnectSocket wants for its own end.
sockaddr_in AnyAddress(const std::string& dotted, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  if (!dotted.empty()) ::inet_pton(AF_INET, dotted.c_str(), &a.sin_addr);
  return a;
}

bool SetFlag(int fd, int level, int option, int value = 1) {
  return ::setsockopt(fd, level, option, &value, sizeof value) == 0;
}

// A peer whose computer is gone without a word is noticed within about a minute, even when
// nothing is being sent to it.
void KeepAlive(int fd) {
  // The first probe goes out after 30 idle seconds, then three go unanswered 10 seconds apart: 30
  // + 3 * 10 = 60 seconds. The results are ignored, so a refused option does not cost the
  // connection.
  SetFlag(fd, SOL_SOCKET, SO_KEEPALIVE);
  SetFlag(fd, IPPROTO_TCP, TCP_KEEPIDLE, 30);
  SetFlag(fd, IPPROTO_TCP, TCP_KEEPINTVL, 10);
  SetFlag(fd, IPPROTO_TCP, TCP_KEEPCNT, 3);
}

// The socket is non-blocking only for the connect, because a blocking one would wait as long as
// the system likes. The old flags come back afterwards; later reads and stream writes ask for
// MSG_DONTWAIT call by call.
bool ConnectWithin(int fd, const sockaddr_in& to, int limitMs) {
  int flags = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (rc != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    rc = -1;
    if (::poll(&p, 1, limitMs) == 1) {
      // A failed connect makes the socket writable too, so only SO_ERROR tells success from
      // refusal.
      int err = 0;
      socklen_t len = sizeof err;
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) rc = 0;
    }
  }
  ::fcntl(fd, F_SETFL, flags);
  return rc == 0;
}

}  // namespace

CSocketComm::CSocketComm() = default;

CSocketComm::~CSocketComm() { Stop(); }

// Nothing in this class branches on the flag; CSocketManager::OnDataReceived reads it to decide
// whether datagrams are passed on.
void CSocketComm::SetServer(bool on) {
  if (!IsStarted()) m_server = on;
}

// Receive and StreamLoop read the flag at different moments of one round. A change between them
// would make header bytes count as payload or the reverse.
void CSocketComm::SetAddressHeader(bool on) {
  if (!IsStarted()) m_addressHeader = on;
}

void CSocketComm::SetBindAddress(const std::string& dotted) { m_bindAddress = dotted; }

void CSocketComm::SetSendLimits(size_t bytes, int stallMs) {
  if (IsStarted()) return;
  m_sendQueueLimit = bytes;
  m_sendStallMs = stallMs;
}

namespace {
// The steady clock keeps a deadline in place when the system time is changed.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

// At least 1 ms is added, so a zero or negative span expires almost at once. StreamLoop tests the
// deadline once a round, and Adopt clears it, so it has to be set after Adopt.
void CSocketComm::SetDeadline(int msFromNow) { m_deadline = NowMs() + std::max(1, msFromNow); }

bool CSocketComm::DeadlinePassed() const {
  const long long d = m_deadline.load();
  return d != 0 && NowMs() >= d;
}

int CSocketComm::GetPortNumber(const std::string& port) {
  if (port.empty()) return 0;
  // Only the low 16 bits count: "70000" gives 70000 - 65536 = 4464, and "65536" gives 0, which the
  // callers refuse like an unknown name.
  if (port[0] >= '0' && port[0] <= '9') return std::atoi(port.c_str()) & 0xFFFF;
  servent entry;
  servent* found = nullptr;
  char buf[1024];
  // The reentrant lookup is needed because ConnectStream may run on several threads at once.
  if (::getservbyname_r(port.c_str(), nullptr, &entry, buf, sizeof buf, &found) != 0 || !found)
    return 0;
  return ntohs(uint16_t(found->s_port));
}

bool CSocketComm::GetLocalName(char* buffer, size_t size) {
  std::string name = Host::Current().hostName;
  if (name.size() > 260) name.resize(260);
  // The buffer stays untouched on failure; a name cut to 260 bytes needs 261 with its NUL.
  if (!buffer || name.size() + 1 > size) return false;
  std::memcpy(buffer, name.c_str(), name.size() + 1);
  return true;
}

uint32_t CSocketComm::ResolveHostAddress(const std::string& host) {
  in_addr a{};
  if (::inet_pton(AF_INET, host.c_str(), &a) == 1) return ntohl(a.s_addr);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* list = nullptr;
  if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || !list)
    return INADDR_BROADCAST;
  // Option -C picks the adapter among the host's addresses, as it does for the own address.
  const int wanted = Options().networkAdapterIndex;
  // The first entry stays chosen when the wanted index is negative or past the end of the list.
  const addrinfo* chosen = list;
  int index = 0;
  for (const addrinfo* e = list; e; e = e->ai_next, ++index)
    if (index == wanted) chosen = e;
  uint32_t result = ntohl(reinterpret_cast<const sockaddr_in*>(chosen->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(list);
  return result;
}

bool CSocketComm::CreateSocket(const std::string& port, int family, int type, int options) {
  if (m_socket.load() >= 0) return false;
  const int number = GetPortNumber(port);
  int fd = ::socket(family, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Binding to port 0 would quietly take any free port, where no client would look for the server,
  // so an unknown port fails with EINVAL.
  bool ok = number != 0;
  if (!ok) errno = EINVAL;
  // This has to come before bind, or a restarted server could find its port still held by
  // connections that are winding down.
  if (ok && (options & kOptionReuseAddress)) ok = SetFlag(fd, SOL_SOCKET, SO_REUSEADDR);
  if (ok && type == SOCK_DGRAM && (options & kOptionBroadcast)) {
    ok = SetFlag(fd, SOL_SOCKET, SO_BROADCAST);
    // With this flag Send goes to the peers heard from, and Receive records them, even without an
    // address header.
    m_broadcast = ok;
  }
  sockaddr_in local = AnyAddress(m_bindAddress, number);
  if (ok) ok = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
  if (ok && type == SOCK_STREAM) ok = ::listen(fd, SOMAXCONN) == 0;
  // A connection that goes again between poll and accept must not leave accept waiting.
  if (ok && type == SOCK_STREAM) ok = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK) == 0;
  if (!ok) {
    ::close(fd);
    // The flag may have been set before bind failed; left on, it would send the datagrams of a
    // later Connect to the peer list.
    m_broadcast = false;
    return false;
  }
  // The descriptor is stored last: another thread that sees IsOpen turn true then finds the kind
  // of socket already set and m_closing cleared from the previous use.
  m_datagram = type == SOCK_DGRAM;
  m_listening = type == SOCK_STREAM;
  m_connected = false;
  m_closing = false;
  m_socket = fd;
  return true;
}

namespace {

// Touches no object, so Connect and the static ConnectStream can share it. The caller owns the
// descriptor returned; on -1 nothing stays open.
int ConnectSocket(const std::string& host, const std::string& port, const std::string& bindAddress, int family,
                  int type) {
  const int number = CSocketComm::GetPortNumber(port);
  // No server named is no server: an empty address would reach this very computer.
  const uint32_t remote = host.empty() ? INADDR_BROADCAST : CSocketComm::ResolveHostAddress(host);
  if (number == 0 || remote == INADDR_BROADCAST) return -1;
  int fd = ::socket(family, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in local = AnyAddress(bindAddress, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(uint16_t(number));
  to.sin_addr.s_addr = htonl(remote);
  bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
  if (ok) {
    // Only a stream has a handshake to wait for. Connecting a datagram socket just fixes its peer
    // and returns at once, even if nobody listens there.
    ok = type == SOCK_STREAM
             ? ConnectWithin(fd, to, kConnectLimitMs)
             : ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
  }
  if (!ok) {
    ::close(fd);
    return -1;
  }
  if (type == SOCK_STREAM) KeepAlive(fd);
  return fd;
}

}  // namespace

bool CSocketComm::Connect(const std::string& host, const std::string& port, int family, int type) {
  if (m_socket.load() >= 0) return false;
  const int fd = ConnectSocket(host, port, m_bindAddress, family, type);
  if (fd < 0) return false;
  m_datagram = type == SOCK_DGRAM;
  m_listening = false;
  m_closing = false;
  ResetSendAccount();
  // Set for a datagram socket as well, so ServiceSendQueue tests m_datagram besides this flag.
  m_connected = true;
  m_socket = fd;
  return true;
}

int CSocketComm::ConnectStream(const std::string& host, const std::string& port, const std::string& bindAddress) {
  return ConnectSocket(host, port, bindAddress, AF_INET, SOCK_STREAM);
}

// On true the object owns the descriptor and closes it in CloseNow; on false it stays with the
// caller.
bool CSocketComm::Adopt(int socket) {
  if (socket < 0 || m_socket.load() >= 0 || IsStarted()) return false;
  {
    std::lock_guard<std::mutex> lock(m_sendMutex);
    m_queue.clear();
    m_queued = false;
    ResetSendAccount();
  }
  KeepAlive(socket);
  m_datagram = false;
  m_listening = false;
  m_closing = false;
  m_deadline = 0;
  m_connected = true;
  m_socket = socket;
  return true;
}

// The accepted socket does not inherit O_NONBLOCK from the listening one on Linux, so its reads
// and writes ask for MSG_DONTWAIT themselves.
int CSocketComm::AcceptConnection(int listening) {
  return ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
}

bool CSocketComm::ShutdownConnection(int socket) {
  if (socket < 0) return false;
  ::shutdown(socket, SHUT_RDWR);
  return ::close(socket) == 0;
}

void CSocketComm::CloseSocket() {
  // Set before the lock is taken: a datagram Send may be waiting in WaitReady with m_sendMutex
  // held, and this flag is what makes it give up and release the mutex.
  m_closing = true;
  std::lock_guard<std::mutex> lock(m_sendMutex);
  // Wakes a receive or accept under way; the descriptor is closed once the thread has ended.
  if (m_socket.load() >= 0) ::shutdown(m_socket.load(), SHUT_RDWR);
  m_broadcast = false;
}

// Call it only when no receive thread runs. The mutex keeps a Send on another thread from writing
// to a number that was closed and given out again.
void CSocketComm::CloseNow() {
  std::lock_guard<std::mutex> lock(m_sendMutex);
  if (m_socket.load() >= 0) ::close(m_socket.load());
  m_socket = -1;
  m_connected = false;
  m_listening = false;
  m_broadcast = false;
  m_deadline = 0;
  m_queue.clear();
  m_queued = false;
  ResetSendAccount();
}

void CSocketComm::ResetSendAccount() {
  m_handed = m_taken = 0;
  // The stall time of a new connection starts now, not at the last progress of the one before.
  m_lastDrain = std::chrono::steady_clock::now();
}

bool CSocketComm::GetSockName(SocketAddress& out) const {
  socklen_t len = sizeof out.sin;
  return m_socket.load() >= 0 &&
         ::getsockname(m_socket.load(), reinterpret_cast<sockaddr*>(&out.sin), &len) == 0;
}

// False for a datagram server: its peers are known to m_peers only, not to the kernel.
bool CSocketComm::GetPeerName(SocketAddress& out) const {
  socklen_t len = sizeof out.sin;
  return m_socket.load() >= 0 &&
         ::getpeername(m_socket.load(), reinterpret_cast<sockaddr*>(&out.sin), &len) == 0;
}

bool CSocketComm::StartThread() {
  if (!IsOpen() || IsStarted()) return false;
  // Both flags are reset before the thread exists, or it could see the stop request of the
  // previous run and end at once. IsStarted stays true when the loop ends by itself, so Stop has
  // to come before another start.
  m_stopRequested = false;
  m_threadDone = false;
  m_thread = std::thread(ThreadProc, this);
  m_started = true;
  return true;
}

void CSocketComm::ThreadProc(CSocketComm* self) {
  t_stopFlag = &self->m_stopRequested;
  self->ReceiveLoop();
  t_stopFlag = nullptr;
  {
    // Changing the flag under the mutex keeps the notification from falling between Stop's test of
    // it and its going to sleep.
    std::lock_guard<std::mutex> lock(self->m_doneMutex);
    self->m_threadDone = true;
  }
  self->m_doneCv.notify_all();
}

bool CSocketComm::CurrentThreadStopRequested() { return t_stopFlag && t_stopFlag->load(); }

void CSocketComm::Stop() {
  // The order matters: ask the thread to stop, wake it by shutting the socket down, join it, and
  // only then close the descriptor and clear the queue.
  m_stopRequested = true;
  if (m_socket.load() >= 0) CloseSocket();
  if (m_thread.joinable()) {
    std::unique_lock<std::mutex> lock(m_doneMutex);
    m_doneCv.wait_for(lock, std::chrono::milliseconds(kJoinLimitMs),
                      [this] { return m_threadDone.load(); });
    // ThreadProc needs this mutex to report its end, so joining with it held could leave both
    // threads waiting.
    lock.unlock();
    // Every wait of the thread gives up within a poll slice once asked to stop, so it has ended
    // by now; joining is what keeps its object alive until then.
    m_thread.join();
  }
  m_started = false;
  CloseNow();
  std::lock_guard<std::mutex> lock(m_peerMutex);
  m_peers.clear();
}

// Waits in slices so that a stop or close is noticed soon: a limit of 250 ms polls for about 100,
// 100 and 50 ms. Limit 0 polls once without waiting, and a negative limit goes on until the socket
// is ready or closed.
bool CSocketComm::WaitReady(short events, int limitMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs < 0 ? 0 : limitMs);
  for (;;) {
    // The stop flag belongs to the calling thread, not to this object: a receive thread sending
    // through another object's socket gives up as well when its own object stops.
    if (m_closing.load() || CurrentThreadStopRequested()) return false;
    int slice = kPollSliceMs;
    if (limitMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      slice = int(std::max<long long>(0, std::min<long long>(left, kPollSliceMs)));
    }
    pollfd p{m_socket.load(), events, 0};
    int rc = ::poll(&p, 1, slice);
    if (rc > 0) return true;  // ready, or an error the following call reports
    if (rc < 0 && errno != EINTR) return false;
    if (limitMs >= 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
}

long CSocketComm::SendTo(const unsigned char* bytes, size_t length, const sockaddr_in* to) {
  // MSG_NOSIGNAL turns a broken connection into an error result; without it SIGPIPE could end the
  // process.
  ssize_t n = ::sendto(m_socket.load(), bytes, length, MSG_NOSIGNAL,
                       reinterpret_cast<const sockaddr*>(to), to ? sizeof *to : 0);
  return n < 0 ? -1 : long(n);
}

long CSocketComm::Send(const unsigned char* bytes, size_t length, int limitMs) {
  if (!IsOpen() || !bytes || length == 0) return 0;
  std::lock_guard<std::mutex> lock(m_sendMutex);
  // Tested again because the socket may have been closed while this call waited for the mutex.
  if (!IsOpen()) return 0;
  if (!m_datagram) {
    if (!m_connected) return 0;
    // A stream is written through its queue: nobody waits for a peer that does not read, and a
    // message goes whole or the connection goes.
    if (m_queue.size() + length > m_sendQueueLimit) {
      ::shutdown(m_socket.load(), SHUT_RDWR);  // the receive thread ends it with event 2
      return -1;
    }
    // New bytes always go behind those still waiting, which keeps messages in order. With the
    // default bound of 65536, 65000 waiting bytes leave room for 536 more; one byte beyond that
    // drops the connection.
    m_queue.append(reinterpret_cast<const char*>(bytes), length);
    if (!FlushQueueLocked()) {
      ::shutdown(m_socket.load(), SHUT_RDWR);
      return -1;
    }
    // The full length means accepted, not delivered: part of it may still be in the queue.
    return long(length);
  }
  if (!WaitReady(POLLOUT, limitMs)) return 0;
  const bool header = m_addressHeader;
  if (header || m_broadcast) {
    const unsigned char* payload = bytes;
    size_t payloadLength = length;
    if (header) {
      if (length < SocketAddress::kSize) {
        errno = EFAULT;
        return -1;
      }
      // The first 16 bytes name the receiver and are not sent: a buffer of 100 bytes puts 84 on
      // the wire, and 84 is the result.
      SocketAddress to = SocketAddress::FromBytes(bytes);
      payload += SocketAddress::kSize;
      payloadLength -= SocketAddress::kSize;
      if (!to.IsBroadcast()) return SendTo(payload, payloadLength, &to.sin);
    }
    // Taken while m_sendMutex is held; code that needs both must keep this order to avoid a
    // deadlock.
    std::lock_guard<std::mutex> peers(m_peerMutex);
    for (auto it = m_peers.begin(); it != m_peers.end();) {
      // A peer that cannot be reached is forgotten and comes back with its next datagram. The
      // result is the payload length even if no peer was reached.
      if (SendTo(payload, payloadLength, &it->sin) < 0)
        it = m_peers.erase(it);
      else
        ++it;
    }
    return long(payloadLength);
  }
  // A connected datagram socket (a client): one datagram.
  return SendTo(bytes, length, nullptr);
}

bool CSocketComm::FlushQueueLocked() {
  size_t sent = 0;
  while (sent < m_queue.size()) {
    ssize_t n = ::send(m_socket.load(), m_queue.data() + sent, m_queue.size() - sent,
                       MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // The kernel's buffer is full; the rest waits for the receive thread's next flush.
      break;
    } else {
      m_queue.clear();
      m_queued = false;
      return false;
    }
  }
  if (sent > 0) {
    // The sent part is removed once, after the loop, so the remainder is not moved for each
    // partial write.
    m_queue.erase(0, sent);
    m_handed += sent;
  }
  // An atomic copy of the queue's state lets Receive choose its poll events without taking
  // m_sendMutex.
  m_queued = !m_queue.empty();
  return true;
}

bool CSocketComm::ServiceSendQueue() {
  if (m_datagram.load() || !m_connected.load()) return true;
  std::lock_guard<std::mutex> lock(m_sendMutex);
  if (m_closing.load()) return true;
  if (!m_queue.empty() && !FlushQueueLocked()) return false;
  // Light traffic never fills the queue: the kernel holds it, and a peer that does not read
  // leaves it there. What the kernel still holds is unsent plus unacknowledged bytes.
  int held = 0;
  const bool known = ::ioctl(m_socket.load(), SIOCOUTQ, &held) == 0 && held >= 0;
  // With 1000 bytes handed over and 300 still held, the peer has taken 700. If 200 more are sent
  // and 500 are then held, it is still 700, so new sends do not hide a stalled peer. The minimum
  // keeps the unsigned difference from wrapping when the kernel holds more than was counted.
  const unsigned long long taken =
      known ? m_handed - std::min<unsigned long long>(m_handed, (unsigned long long)held)
            : m_handed;
  const auto now = std::chrono::steady_clock::now();
  // Progress restarts the stall clock, and so does having nothing outstanding; otherwise an idle
  // connection would count as stalled.
  if (taken != m_taken || (m_queue.empty() && (!known || held == 0))) {
    m_taken = taken;
    m_lastDrain = now;
    return true;
  }
  return now - m_lastDrain < std::chrono::milliseconds(m_sendStallMs);
}

long CSocketComm::Receive(unsigned char* buffer, size_t size, int limitMs) {
  if (!buffer || size == 0) return 0;
  // A queue waiting for the peer wakes the receive thread as soon as the peer takes more.
  const short events = short(POLLIN | (m_queued.load() ? POLLOUT : 0));
  // If only POLLOUT woke the wait, the read below finds nothing and gives 0, and StreamLoop
  // flushes the queue in its next round.
  if (!WaitReady(events, limitMs)) return m_closing.load() ? -1 : 0;
  const int fd = m_socket.load();
  if (m_datagram && (m_addressHeader || m_broadcast)) {
    if (size < SocketAddress::kSize) {
      errno = EFAULT;
      return -1;
    }
    unsigned char* at = m_addressHeader ? buffer + SocketAddress::kSize : buffer;
    const size_t room = m_addressHeader ? size - SocketAddress::kSize : size;
    SocketAddress from;
    socklen_t len = sizeof from.sin;
    // MSG_TRUNC reports the datagram's real length even when it did not fit, so the size test
    // below catches a cut one.
    ssize_t n = ::recvfrom(fd, at, room, MSG_TRUNC | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from.sin), &len);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    if (size_t(n) > room || size_t(n) > kMaxDatagram) return kDropped;
    {
      std::lock_guard<std::mutex> lock(m_peerMutex);
      // A known peer moves to the end of the list. A full list pushes nobody out: a place comes
      // free only when a send to a peer fails or Stop clears the list.
      auto it = std::find(m_peers.begin(), m_peers.end(), from);
      if (it != m_peers.end()) {
        m_peers.erase(it);
      } else if (m_peers.size() >= kMaxPeers) {
        return kDropped;  // an eleventh workstation is not served
      }
      m_peers.push_back(from);
    }
    if (!m_addressHeader) return long(n);
    auto header = from.Bytes();
    std::memcpy(buffer, header.data(), header.size());
    // An empty datagram gives exactly 16 here, which StreamLoop reports as event 3.
    return long(n) + long(SocketAddress::kSize);
  }
  if (m_datagram) {
    ssize_t n = ::recv(fd, buffer, size, MSG_TRUNC | MSG_DONTWAIT);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    if (n == 0 || size_t(n) > size || size_t(n) > kMaxDatagram) return kDropped;
    return long(n);
  }
  ssize_t n = ::recv(fd, buffer, size, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  // A stream read of 0 bytes means the peer has closed its side, so it ends the connection like an
  // error.
  return n <= 0 ? -1 : long(n);
}

size_t CSocketComm::PeerCount() const {
  std::lock_guard<std::mutex> lock(m_peerMutex);
  return m_peers.size();
}

// The flag is read again because AcceptLoop may have turned this object into the accepted
// connection, which the same thread then serves. A datagram socket goes straight to StreamLoop.
void CSocketComm::ReceiveLoop() {
  if (m_listening.load()) AcceptLoop();
  if (!m_listening.load()) StreamLoop();
}

void CSocketComm::AcceptLoop() {
  while (IsOpen() && !StopRequested()) {
    if (!WaitReady(POLLIN, kPollSliceMs)) continue;
    const int accepted = AcceptConnection(m_socket.load());
    if (accepted < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
        continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors for a moment: the waiting connection stays in the backlog.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollSliceMs));
        continue;
      }
      break;
    }
    // True means the owner has taken over the descriptor, so it must not be touched here again.
    if (OnAccepted(accepted)) continue;
    {
      std::lock_guard<std::mutex> lock(m_sendMutex);
      // The socket may have been closed while OnAccepted ran. CloseSocket shut down only the
      // listening socket, so the new connection has to be closed here.
      if (m_closing.load()) {
        ::close(accepted);
        return;
      }
      // One connection per object: the listening socket goes, the main window opens the next.
      ShutdownConnection(m_socket.load());
      m_socket = accepted;
      m_listening = false;
      ResetSendAccount();
      m_connected = true;
    }
    // Called after the mutex is released: a handler that sends at once would otherwise lock
    // m_sendMutex twice on this thread.
    OnEvent(0);
    return;
  }
  if (IsOpen() && !StopRequested()) OnEvent(1);
}

void CSocketComm::StreamLoop() {
  if (!IsOpen()) return;
  unsigned char buffer[SocketAddress::kSize + kMaxDatagram + 1];
  const size_t size = m_datagram ? sizeof buffer : kStreamReadSize;
  for (;;) {
    // A peer that takes nothing, or a connection past its deadline, ends like a closed one.
    if (!ServiceSendQueue() || DeadlinePassed()) break;
    // The short limit brings the loop back to the queue and the deadline even when the peer is
    // silent. A dropped datagram gives -2 and does not end the loop.
    long n = Receive(buffer, size, kPollSliceMs);
    if (n == -1) break;
    if (n > 0) {
      if (m_addressHeader && n == long(SocketAddress::kSize))
        OnEvent(3);
      else
        OnDataReceived(buffer, size_t(n));
    }
    std::this_thread::yield();
    if (!IsOpen() || StopRequested()) return;
  }
  // A close requested on this side raises no event; event 2 reports only a connection that ended
  // otherwise.
  if (!IsOpen() || StopRequested()) return;
  {
    // The peer learns at once that it is no longer heard, whenever the owner gets round to Stop.
    std::lock_guard<std::mutex> lock(m_sendMutex);
    if (!m_datagram) ::shutdown(m_socket.load(), SHUT_RDWR);
  }
  OnEvent(2);
}

}  // namespace kalvo
