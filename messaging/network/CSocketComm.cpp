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

static_assert(sizeof(sockaddr_in) == SocketAddress::kSize);

constexpr int kConnectLimitMs = 5000;

// The stop flag of the receive thread the calling code runs on; null on other threads.
thread_local const std::atomic<bool>* t_stopFlag = nullptr;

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
  SetFlag(fd, SOL_SOCKET, SO_KEEPALIVE);
  SetFlag(fd, IPPROTO_TCP, TCP_KEEPIDLE, 30);
  SetFlag(fd, IPPROTO_TCP, TCP_KEEPINTVL, 10);
  SetFlag(fd, IPPROTO_TCP, TCP_KEEPCNT, 3);
}

bool ConnectWithin(int fd, const sockaddr_in& to, int limitMs) {
  int flags = ::fcntl(fd, F_GETFL, 0);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int rc = ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (rc != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    rc = -1;
    if (::poll(&p, 1, limitMs) == 1) {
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

void CSocketComm::SetServer(bool on) {
  if (!IsStarted()) server_ = on;
}

void CSocketComm::SetAddressHeader(bool on) {
  if (!IsStarted()) addressHeader_ = on;
}

void CSocketComm::SetBindAddress(const std::string& dotted) { bindAddress_ = dotted; }

void CSocketComm::SetSendLimits(size_t bytes, int stallMs) {
  if (IsStarted()) return;
  sendQueueLimit_ = bytes;
  sendStallMs_ = stallMs;
}

namespace {
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void CSocketComm::SetDeadline(int msFromNow) { deadline_ = NowMs() + std::max(1, msFromNow); }

bool CSocketComm::DeadlinePassed() const {
  const long long d = deadline_.load();
  return d != 0 && NowMs() >= d;
}

int CSocketComm::GetPortNumber(const std::string& port) {
  if (port.empty()) return 0;
  if (port[0] >= '0' && port[0] <= '9') return std::atoi(port.c_str()) & 0xFFFF;
  servent entry;
  servent* found = nullptr;
  char buf[1024];
  if (::getservbyname_r(port.c_str(), nullptr, &entry, buf, sizeof buf, &found) != 0 || !found)
    return 0;
  return ntohs(uint16_t(found->s_port));
}

bool CSocketComm::GetLocalName(char* buffer, size_t size) {
  std::string name = Host::Current().hostName;
  if (name.size() > 260) name.resize(260);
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
  const int wanted = Options().NetworkAdapterIndex;
  const addrinfo* chosen = list;
  int index = 0;
  for (const addrinfo* e = list; e; e = e->ai_next, ++index)
    if (index == wanted) chosen = e;
  uint32_t result = ntohl(reinterpret_cast<const sockaddr_in*>(chosen->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(list);
  return result;
}

bool CSocketComm::CreateSocket(const std::string& port, int family, int type, int options) {
  if (socket_.load() >= 0) return false;
  const int number = GetPortNumber(port);
  int fd = ::socket(family, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = number != 0;
  if (!ok) errno = EINVAL;
  if (ok && (options & kOptionReuseAddress)) ok = SetFlag(fd, SOL_SOCKET, SO_REUSEADDR);
  if (ok && type == SOCK_DGRAM && (options & kOptionBroadcast)) {
    ok = SetFlag(fd, SOL_SOCKET, SO_BROADCAST);
    broadcast_ = ok;
  }
  sockaddr_in local = AnyAddress(bindAddress_, number);
  if (ok) ok = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
  if (ok && type == SOCK_STREAM) ok = ::listen(fd, SOMAXCONN) == 0;
  // A connection that goes again between poll and accept must not leave accept waiting.
  if (ok && type == SOCK_STREAM) ok = ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK) == 0;
  if (!ok) {
    ::close(fd);
    broadcast_ = false;
    return false;
  }
  datagram_ = type == SOCK_DGRAM;
  listening_ = type == SOCK_STREAM;
  connected_ = false;
  closing_ = false;
  socket_ = fd;
  return true;
}

namespace {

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
  if (socket_.load() >= 0) return false;
  const int fd = ConnectSocket(host, port, bindAddress_, family, type);
  if (fd < 0) return false;
  datagram_ = type == SOCK_DGRAM;
  listening_ = false;
  closing_ = false;
  ResetSendAccount();
  connected_ = true;
  socket_ = fd;
  return true;
}

int CSocketComm::ConnectStream(const std::string& host, const std::string& port, const std::string& bindAddress) {
  return ConnectSocket(host, port, bindAddress, AF_INET, SOCK_STREAM);
}

bool CSocketComm::Adopt(int socket) {
  if (socket < 0 || socket_.load() >= 0 || IsStarted()) return false;
  {
    std::lock_guard<std::mutex> lock(sendMutex_);
    queue_.clear();
    queued_ = false;
    ResetSendAccount();
  }
  KeepAlive(socket);
  datagram_ = false;
  listening_ = false;
  closing_ = false;
  deadline_ = 0;
  connected_ = true;
  socket_ = socket;
  return true;
}

int CSocketComm::AcceptConnection(int listening) {
  return ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
}

bool CSocketComm::ShutdownConnection(int socket) {
  if (socket < 0) return false;
  ::shutdown(socket, SHUT_RDWR);
  return ::close(socket) == 0;
}

void CSocketComm::CloseSocket() {
  closing_ = true;
  std::lock_guard<std::mutex> lock(sendMutex_);
  // Wakes a receive or accept under way; the descriptor is closed once the thread has ended.
  if (socket_.load() >= 0) ::shutdown(socket_.load(), SHUT_RDWR);
  broadcast_ = false;
}

void CSocketComm::CloseNow() {
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (socket_.load() >= 0) ::close(socket_.load());
  socket_ = -1;
  connected_ = false;
  listening_ = false;
  broadcast_ = false;
  deadline_ = 0;
  queue_.clear();
  queued_ = false;
  ResetSendAccount();
}

void CSocketComm::ResetSendAccount() {
  handed_ = taken_ = 0;
  lastDrain_ = std::chrono::steady_clock::now();
}

bool CSocketComm::GetSockName(SocketAddress& out) const {
  socklen_t len = sizeof out.sin;
  return socket_.load() >= 0 &&
         ::getsockname(socket_.load(), reinterpret_cast<sockaddr*>(&out.sin), &len) == 0;
}

bool CSocketComm::GetPeerName(SocketAddress& out) const {
  socklen_t len = sizeof out.sin;
  return socket_.load() >= 0 &&
         ::getpeername(socket_.load(), reinterpret_cast<sockaddr*>(&out.sin), &len) == 0;
}

bool CSocketComm::StartThread() {
  if (!IsOpen() || IsStarted()) return false;
  stopRequested_ = false;
  threadDone_ = false;
  thread_ = std::thread(ThreadProc, this);
  started_ = true;
  return true;
}

void CSocketComm::ThreadProc(CSocketComm* self) {
  t_stopFlag = &self->stopRequested_;
  self->ReceiveLoop();
  t_stopFlag = nullptr;
  {
    std::lock_guard<std::mutex> lock(self->doneMutex_);
    self->threadDone_ = true;
  }
  self->doneCv_.notify_all();
}

bool CSocketComm::CurrentThreadStopRequested() { return t_stopFlag && t_stopFlag->load(); }

void CSocketComm::Stop() {
  stopRequested_ = true;
  if (socket_.load() >= 0) CloseSocket();
  if (thread_.joinable()) {
    std::unique_lock<std::mutex> lock(doneMutex_);
    doneCv_.wait_for(lock, std::chrono::milliseconds(kJoinLimitMs), [this] { return threadDone_.load(); });
    lock.unlock();
    // Every wait of the thread gives up within a poll slice once asked to stop, so it has ended
    // by now; joining is what keeps its object alive until then.
    thread_.join();
  }
  started_ = false;
  CloseNow();
  std::lock_guard<std::mutex> lock(peerMutex_);
  peers_.clear();
}

bool CSocketComm::WaitReady(short events, int limitMs) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs < 0 ? 0 : limitMs);
  for (;;) {
    if (closing_.load() || CurrentThreadStopRequested()) return false;
    int slice = kPollSliceMs;
    if (limitMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      slice = int(std::max<long long>(0, std::min<long long>(left, kPollSliceMs)));
    }
    pollfd p{socket_.load(), events, 0};
    int rc = ::poll(&p, 1, slice);
    if (rc > 0) return true;  // ready, or an error the following call reports
    if (rc < 0 && errno != EINTR) return false;
    if (limitMs >= 0 && std::chrono::steady_clock::now() >= deadline) return false;
  }
}

long CSocketComm::SendTo(const unsigned char* bytes, size_t length, const sockaddr_in* to) {
  ssize_t n = ::sendto(socket_.load(), bytes, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(to),
                       to ? sizeof *to : 0);
  return n < 0 ? -1 : long(n);
}

long CSocketComm::Send(const unsigned char* bytes, size_t length, int limitMs) {
  if (!IsOpen() || !bytes || length == 0) return 0;
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (!IsOpen()) return 0;
  if (!datagram_) {
    if (!connected_) return 0;
    // A stream is written through its queue: nobody waits for a peer that does not read, and a
    // message goes whole or the connection goes.
    if (queue_.size() + length > sendQueueLimit_) {
      ::shutdown(socket_.load(), SHUT_RDWR);  // the receive thread ends it with event 2
      return -1;
    }
    queue_.append(reinterpret_cast<const char*>(bytes), length);
    if (!FlushQueueLocked()) {
      ::shutdown(socket_.load(), SHUT_RDWR);
      return -1;
    }
    return long(length);
  }
  if (!WaitReady(POLLOUT, limitMs)) return 0;
  const bool header = addressHeader_;
  if (header || broadcast_) {
    const unsigned char* payload = bytes;
    size_t payloadLength = length;
    if (header) {
      if (length < SocketAddress::kSize) {
        errno = EFAULT;
        return -1;
      }
      SocketAddress to = SocketAddress::FromBytes(bytes);
      payload += SocketAddress::kSize;
      payloadLength -= SocketAddress::kSize;
      if (!to.IsBroadcast()) return SendTo(payload, payloadLength, &to.sin);
    }
    std::lock_guard<std::mutex> peers(peerMutex_);
    for (auto it = peers_.begin(); it != peers_.end();) {
      if (SendTo(payload, payloadLength, &it->sin) < 0)
        it = peers_.erase(it);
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
  while (sent < queue_.size()) {
    ssize_t n = ::send(socket_.load(), queue_.data() + sent, queue_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      sent += size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      break;
    } else {
      queue_.clear();
      queued_ = false;
      return false;
    }
  }
  if (sent > 0) {
    queue_.erase(0, sent);
    handed_ += sent;
  }
  queued_ = !queue_.empty();
  return true;
}

bool CSocketComm::ServiceSendQueue() {
  if (datagram_.load() || !connected_.load()) return true;
  std::lock_guard<std::mutex> lock(sendMutex_);
  if (closing_.load()) return true;
  if (!queue_.empty() && !FlushQueueLocked()) return false;
  // Light traffic never fills the queue: the kernel holds it, and a peer that does not read
  // leaves it there. What the kernel still holds is unsent plus unacknowledged bytes.
  int held = 0;
  const bool known = ::ioctl(socket_.load(), SIOCOUTQ, &held) == 0 && held >= 0;
  const unsigned long long taken =
      known ? handed_ - std::min<unsigned long long>(handed_, (unsigned long long)held) : handed_;
  const auto now = std::chrono::steady_clock::now();
  if (taken != taken_ || (queue_.empty() && (!known || held == 0))) {
    taken_ = taken;
    lastDrain_ = now;
    return true;
  }
  return now - lastDrain_ < std::chrono::milliseconds(sendStallMs_);
}

long CSocketComm::Receive(unsigned char* buffer, size_t size, int limitMs) {
  if (!buffer || size == 0) return 0;
  // A queue waiting for the peer wakes the receive thread as soon as the peer takes more.
  const short events = short(POLLIN | (queued_.load() ? POLLOUT : 0));
  if (!WaitReady(events, limitMs)) return closing_.load() ? -1 : 0;
  const int fd = socket_.load();
  if (datagram_ && (addressHeader_ || broadcast_)) {
    if (size < SocketAddress::kSize) {
      errno = EFAULT;
      return -1;
    }
    unsigned char* at = addressHeader_ ? buffer + SocketAddress::kSize : buffer;
    const size_t room = addressHeader_ ? size - SocketAddress::kSize : size;
    SocketAddress from;
    socklen_t len = sizeof from.sin;
    ssize_t n = ::recvfrom(fd, at, room, MSG_TRUNC | MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from.sin), &len);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    if (size_t(n) > room || size_t(n) > kMaxDatagram) return kDropped;
    {
      std::lock_guard<std::mutex> lock(peerMutex_);
      auto it = std::find(peers_.begin(), peers_.end(), from);
      if (it != peers_.end()) {
        peers_.erase(it);
      } else if (peers_.size() >= kMaxPeers) {
        return kDropped;  // an eleventh workstation is not served
      }
      peers_.push_back(from);
    }
    if (!addressHeader_) return long(n);
    auto header = from.Bytes();
    std::memcpy(buffer, header.data(), header.size());
    return long(n) + long(SocketAddress::kSize);
  }
  if (datagram_) {
    ssize_t n = ::recv(fd, buffer, size, MSG_TRUNC | MSG_DONTWAIT);
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
    if (n == 0 || size_t(n) > size || size_t(n) > kMaxDatagram) return kDropped;
    return long(n);
  }
  ssize_t n = ::recv(fd, buffer, size, MSG_DONTWAIT);
  if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return 0;
  return n <= 0 ? -1 : long(n);
}

size_t CSocketComm::PeerCount() const {
  std::lock_guard<std::mutex> lock(peerMutex_);
  return peers_.size();
}

void CSocketComm::ReceiveLoop() {
  if (listening_.load()) AcceptLoop();
  if (!listening_.load()) StreamLoop();
}

void CSocketComm::AcceptLoop() {
  while (IsOpen() && !StopRequested()) {
    if (!WaitReady(POLLIN, kPollSliceMs)) continue;
    const int accepted = AcceptConnection(socket_.load());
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
    if (OnAccepted(accepted)) continue;
    {
      std::lock_guard<std::mutex> lock(sendMutex_);
      if (closing_.load()) {
        ::close(accepted);
        return;
      }
      // One connection per object: the listening socket goes, the main window opens the next.
      ShutdownConnection(socket_.load());
      socket_ = accepted;
      listening_ = false;
      ResetSendAccount();
      connected_ = true;
    }
    OnEvent(0);
    return;
  }
  if (IsOpen() && !StopRequested()) OnEvent(1);
}

void CSocketComm::StreamLoop() {
  if (!IsOpen()) return;
  unsigned char buffer[SocketAddress::kSize + kMaxDatagram + 1];
  const size_t size = datagram_ ? sizeof buffer : kStreamReadSize;
  for (;;) {
    // A peer that takes nothing, or a connection past its deadline, ends like a closed one.
    if (!ServiceSendQueue() || DeadlinePassed()) break;
    long n = Receive(buffer, size, kPollSliceMs);
    if (n == -1) break;
    if (n > 0) {
      if (addressHeader_ && n == long(SocketAddress::kSize))
        OnEvent(3);
      else
        OnDataReceived(buffer, size_t(n));
    }
    std::this_thread::yield();
    if (!IsOpen() || StopRequested()) return;
  }
  if (!IsOpen() || StopRequested()) return;
  {
    // The peer learns at once that it is no longer heard, whenever the owner gets round to Stop.
    std::lock_guard<std::mutex> lock(sendMutex_);
    if (!datagram_) ::shutdown(socket_.load(), SHUT_RDWR);
  }
  OnEvent(2);
}

}  // namespace kalvo
