#pragma once
// One socket of the multi-user link with its receive thread: TCP or UDP, server or client, with
// an optional 16-byte address header in front of datagrams and the list of peers a datagram
// socket has heard from.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "messaging/network/SocketAddress.h"

namespace kalvo {

class CSocketComm {
 public:
  static constexpr int kOptionReuseAddress = 4;
  static constexpr int kOptionBroadcast = 0x20;
  // A TCP read takes at most this many bytes; the protocol reassembles the messages.
  static constexpr size_t kStreamReadSize = 260;
  // The largest datagram a peer may send: the send buffer of the protocol.
  static constexpr size_t kMaxDatagram = 456;
  static constexpr size_t kMaxPeers = 10;
  static constexpr int kPollSliceMs = 100;
  static constexpr int kJoinLimitMs = 5000;
  // What a stream connection holds for a peer that reads too slowly, and how long it waits for
  // that peer to take any of it, before the connection is dropped.
  static constexpr size_t kSendQueueLimit = 64 * 1024;
  static constexpr int kSendStallMs = 10000;

  CSocketComm();
  virtual ~CSocketComm();
  CSocketComm(const CSocketComm&) = delete;
  CSocketComm& operator=(const CSocketComm&) = delete;

  bool IsOpen() const { return socket_.load() >= 0 && !closing_.load(); }
  bool IsStarted() const { return started_.load(); }
  // A stream peer is attached: connected as client or accepted as server.
  bool IsConnected() const { return connected_.load(); }
  bool IsServer() const { return server_.load(); }
  bool IsBroadcast() const { return broadcast_.load(); }
  bool UsesAddressHeader() const { return addressHeader_.load(); }
  bool IsDatagram() const { return datagram_.load(); }
  bool IsListening() const { return listening_.load(); }
  int GetSocket() const { return socket_.load(); }
  // Ignored once the receive thread runs.
  void SetServer(bool on);
  void SetAddressHeader(bool on);
  // The local address to bind to ("" any); a client binds to the workstation's own address.
  void SetBindAddress(const std::string& dotted);
  // The send queue's bound and the time a peer may take nothing from it; while no thread runs.
  void SetSendLimits(size_t bytes, int stallMs);
  // The connection ends (event 2) when this time has passed before ClearDeadline; any thread.
  void SetDeadline(int msFromNow);
  void ClearDeadline() { deadline_ = 0; }

  // A text starting with a digit is its number (low 16 bits), else a service name; 0 unknown.
  static int GetPortNumber(const std::string& port);
  // The host name of the host source; false when it does not fit with its NUL.
  static bool GetLocalName(char* buffer, size_t size);
  // Host byte order; a name that cannot be resolved gives 255.255.255.255.
  static uint32_t ResolveHostAddress(const std::string& host);

  // A listening stream socket or a bound datagram socket on the port.
  [[nodiscard]] bool CreateSocket(const std::string& port, int family, int type, int options);
  // Connects (a datagram socket: fixes its peer) within a few seconds.
  [[nodiscard]] bool Connect(const std::string& host, const std::string& port, int family,
                             int type);
  // A connected stream socket to the host, bound to the local address; -1 on failure. Needs no
  // socket object, so a connection can be tried on any thread.
  [[nodiscard]] static int ConnectStream(const std::string& host, const std::string& port,
                                         const std::string& bindAddress);
  // Takes over a connected stream socket (accepted, or from ConnectStream); false when open.
  bool Adopt(int socket);
  static int AcceptConnection(int listening);
  static bool ShutdownConnection(int socket);
  // Marks the socket closed; the receive thread notices within one poll slice.
  void CloseSocket();
  bool GetSockName(SocketAddress& out) const;
  bool GetPeerName(SocketAddress& out) const;

  bool StartThread();
  // Closes the socket and ends the receive thread: noticed within a poll slice, joined.
  // Never from the object's own receive thread.
  void Stop();

  // Datagrams: bytes sent, 0 when not writable in time (limit -1: wait until writable or closed),
  // -1 error. A stream never waits: what the peer cannot take yet is queued and sent by the
  // receive thread; the length, or -1 when the queue overflows and the connection is dropped.
  [[nodiscard]] long Send(const unsigned char* bytes, size_t length, int limitMs);
  // Bytes received, 0 when nothing came in time, -1 on error or a closed connection; a datagram
  // that is oversized, empty without header, or from an eleventh peer is dropped (kDropped).
  static constexpr long kDropped = -2;
  long Receive(unsigned char* buffer, size_t size, int limitMs);

  size_t PeerCount() const;
  // Whether the receive thread this code runs on was asked to stop (waits and pauses give up).
  static bool CurrentThreadStopRequested();

 protected:
  virtual void OnDataReceived(const unsigned char* bytes, size_t length) {}
  virtual void OnEvent(int code) {}
  // A listening stream socket accepted a connection: true when it was taken elsewhere and this
  // object goes on listening; false makes this object that connection (its listening ends).
  virtual bool OnAccepted(int socket) { return false; }
  virtual void ReceiveLoop();
  bool StopRequested() const { return stopRequested_.load(); }

 private:
  static void ThreadProc(CSocketComm* self);
  bool WaitReady(short events, int limitMs) const;
  [[nodiscard]] long SendTo(const unsigned char* bytes, size_t length, const sockaddr_in* to);
  void CloseNow();
  // Hands on what the peer takes of the queue now; false on a send error. sendMutex_ held.
  [[nodiscard]] bool FlushQueueLocked();
  // The receive thread's part: flushes, and false once the peer has taken nothing for too long,
  // of the queue or of what the kernel still holds for it.
  bool ServiceSendQueue();
  // A new connection starts with nothing handed on; sendMutex_ held or no thread running.
  void ResetSendAccount();
  bool DeadlinePassed() const;
  void AcceptLoop();
  void StreamLoop();

  std::atomic<int> socket_{-1};
  std::atomic<bool> closing_{false};
  std::atomic<bool> connected_{false};
  std::atomic<bool> broadcast_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> threadDone_{false};
  std::atomic<bool> started_{false};
  std::atomic<bool> server_{false};
  std::atomic<bool> addressHeader_{false};
  std::atomic<bool> datagram_{false};
  std::atomic<bool> listening_{false};
  std::atomic<long long> deadline_{0};  // steady-clock milliseconds, 0 none
  std::string bindAddress_;
  size_t sendQueueLimit_ = kSendQueueLimit;
  int sendStallMs_ = kSendStallMs;
  // What a stream peer has not taken yet, and since when it has taken nothing; sendMutex_.
  // The kernel's part counts too: what was handed to it and what of that the peer has taken.
  std::string queue_;
  std::chrono::steady_clock::time_point lastDrain_;
  unsigned long long handed_ = 0;
  unsigned long long taken_ = 0;
  std::atomic<bool> queued_{false};
  std::thread thread_;
  std::mutex doneMutex_;
  std::condition_variable doneCv_;
  // Whole sends; the socket is not closed or swapped while one runs.
  mutable std::mutex sendMutex_;
  mutable std::mutex peerMutex_;
  std::vector<SocketAddress> peers_;
};

}  // namespace kalvo
