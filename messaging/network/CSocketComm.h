#pragma once
// One socket of the multi-user link with its receive thread: TCP or UDP, server or client, with
// an optional 16-byte address header in front of datagrams and the list of peers a datagram
// socket has heard from.
#include <atomic>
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

  CSocketComm();
  virtual ~CSocketComm();
  CSocketComm(const CSocketComm&) = delete;
  CSocketComm& operator=(const CSocketComm&) = delete;

  bool IsOpen() const { return socket_.load() >= 0 && !closing_.load(); }
  bool IsStarted() const { return thread_.joinable(); }
  // A stream peer is attached: connected as client or accepted as server.
  bool IsConnected() const { return connected_.load(); }
  bool IsServer() const { return server_; }
  bool IsBroadcast() const { return broadcast_.load(); }
  bool UsesAddressHeader() const { return addressHeader_; }
  bool IsDatagram() const { return datagram_; }
  int GetSocket() const { return socket_.load(); }
  // Ignored once the receive thread runs.
  void SetServer(bool on);
  void SetAddressHeader(bool on);
  // The local address to bind to ("" any); a client binds to the workstation's own address.
  void SetBindAddress(const std::string& dotted);

  // A text starting with a digit is its number (low 16 bits), else a service name; 0 unknown.
  static int GetPortNumber(const std::string& port);
  // The host name of the host source; false when it does not fit with its NUL.
  static bool GetLocalName(char* buffer, size_t size);
  // Host byte order; a name that cannot be resolved gives 255.255.255.255.
  static uint32_t ResolveHostAddress(const std::string& host);

  // A listening stream socket or a bound datagram socket on the port.
  bool CreateSocket(const std::string& port, int family, int type, int options);
  // Connects (a datagram socket: fixes its peer) within a few seconds.
  bool Connect(const std::string& host, const std::string& port, int family, int type);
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

  // Bytes sent, 0 when not writable in time (limit -1: wait until writable or closed), -1 error.
  long Send(const unsigned char* bytes, size_t length, int limitMs);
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
  virtual void ReceiveLoop();
  bool StopRequested() const { return stopRequested_.load(); }

 private:
  static void ThreadProc(CSocketComm* self);
  bool WaitReady(short events, int limitMs) const;
  long SendTo(const unsigned char* bytes, size_t length, const sockaddr_in* to);
  void CloseNow();

  std::atomic<int> socket_{-1};
  std::atomic<bool> closing_{false};
  std::atomic<bool> connected_{false};
  std::atomic<bool> broadcast_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<bool> threadDone_{false};
  bool server_ = false;
  bool addressHeader_ = false;
  bool datagram_ = false;
  std::string bindAddress_;
  std::thread thread_;
  std::mutex doneMutex_;
  std::condition_variable doneCv_;
  // Whole sends; the socket is not closed or swapped while one runs.
  mutable std::mutex sendMutex_;
  mutable std::mutex peerMutex_;
  std::vector<SocketAddress> peers_;
};

}  // namespace kalvo
