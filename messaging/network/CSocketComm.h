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

  bool IsOpen() const { return m_socket.load() >= 0 && !m_closing.load(); }
  bool IsStarted() const { return m_started.load(); }
  // A stream peer is attached: connected as client or accepted as server.
  bool IsConnected() const { return m_connected.load(); }
  bool IsServer() const { return m_server.load(); }
  bool IsBroadcast() const { return m_broadcast.load(); }
  bool UsesAddressHeader() const { return m_addressHeader.load(); }
  bool IsDatagram() const { return m_datagram.load(); }
  bool IsListening() const { return m_listening.load(); }
  int GetSocket() const { return m_socket.load(); }
  // Ignored once the receive thread runs.
  void SetServer(bool on);
  void SetAddressHeader(bool on);
  // The local address to bind to ("" any); a client binds to the workstation's own address.
  void SetBindAddress(const std::string& dotted);
  // The send queue's bound and the time a peer may take nothing from it; while no thread runs.
  void SetSendLimits(size_t bytes, int stallMs);
  // The connection ends (event 2) when this time has passed before ClearDeadline; any thread.
  void SetDeadline(int msFromNow);
  void ClearDeadline() { m_deadline = 0; }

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
  bool StopRequested() const { return m_stopRequested.load(); }

 private:
  static void ThreadProc(CSocketComm* self);
  bool WaitReady(short events, int limitMs) const;
  [[nodiscard]] long SendTo(const unsigned char* bytes, size_t length, const sockaddr_in* to);
  void CloseNow();
  // Hands on what the peer takes of the queue now; false on a send error. m_sendMutex held.
  [[nodiscard]] bool FlushQueueLocked();
  // The receive thread's part: flushes, and false once the peer has taken nothing for too long,
  // of the queue or of what the kernel still holds for it.
  bool ServiceSendQueue();
  // A new connection starts with nothing handed on; m_sendMutex held or no thread running.
  void ResetSendAccount();
  bool DeadlinePassed() const;
  void AcceptLoop();
  void StreamLoop();

  std::atomic<int> m_socket{-1};
  std::atomic<bool> m_closing{false};
  std::atomic<bool> m_connected{false};
  std::atomic<bool> m_broadcast{false};
  std::atomic<bool> m_stopRequested{false};
  std::atomic<bool> m_threadDone{false};
  std::atomic<bool> m_started{false};
  std::atomic<bool> m_server{false};
  std::atomic<bool> m_addressHeader{false};
  std::atomic<bool> m_datagram{false};
  std::atomic<bool> m_listening{false};
  std::atomic<long long> m_deadline{0};  // steady-clock milliseconds, 0 none
  std::string m_bindAddress;
  size_t m_sendQueueLimit = kSendQueueLimit;
  int m_sendStallMs = kSendStallMs;
  // What a stream peer has not taken yet, and since when it has taken nothing; m_sendMutex.
  // The kernel's part counts too: what was handed to it and what of that the peer has taken.
  std::string m_queue;
  std::chrono::steady_clock::time_point m_lastDrain;
  unsigned long long m_handed = 0;
  unsigned long long m_taken = 0;
  std::atomic<bool> m_queued{false};
  std::thread m_thread;
  std::mutex m_doneMutex;
  std::condition_variable m_doneCv;
  // Whole sends; the socket is not closed or swapped while one runs.
  mutable std::mutex m_sendMutex;
  mutable std::mutex m_peerMutex;
  std::vector<SocketAddress> m_peers;
};

}  // namespace kalvo
