#pragma once
// The socket object as the program uses it: received bytes become message texts for the
// protocol, socket events go to the log and the main window (through its owner).
#include <string>

#include "messaging/network/CSocketComm.h"
#include "messaging/network/MessageAssembler.h"

namespace kalvo {

class CSocketManager;

// What a socket object hands up, on its receive thread.
class SocketOwner {
 public:
  virtual ~SocketOwner() = default;
  // One message, already converted to UTF-8.
  virtual void HandleText(CSocketManager& socket, const std::string& text) = 0;
  virtual void OnSocketEvent(CSocketManager& socket, int code) = 0;
  // A listening socket accepted a connection: true when the owner took it elsewhere.
  virtual bool OnAccepted(CSocketManager& socket, int connection) { return false; }
};

class CSocketManager : public CSocketComm {
 public:
  explicit CSocketManager(SocketOwner* owner = nullptr, int index = 0);
  // Stops here, while the overrides the thread calls still exist.
  ~CSocketManager() override;
  int Index() const { return m_index; }
  // Log text of a socket event (0 to 3), empty for another code.
  static const char* EventText(int code);

 protected:
  void OnDataReceived(const unsigned char* bytes, size_t length) override;
  void OnEvent(int code) override;
  bool OnAccepted(int connection) override;

 private:
  void HandleText(const std::string& bytes, const SocketAddress& sender);
  SocketOwner* m_owner;
  int m_index;
  MessageAssembler m_assembler;  // only the receive thread touches it
};

}  // namespace kalvo
