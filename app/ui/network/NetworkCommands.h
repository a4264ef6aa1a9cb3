#pragma once
// The main window's part of the multi-user link: the start of the server or the client, the
// socket count after each connection made or lost, the shutdown steps, and the commands that
// lock a document and send a text to every client. It says by a signal when the link's role or
// count changed, which the window's title shows.
#include <QObject>
#include <array>
#include <memory>
#include <span>

#include "app/ui/controls/PartCommand.h"

namespace kalvo {

class NetworkWindow;
class OverviewListCommands;
class OverviewPart;
class OverviewRefill;
class StatusDisplay;
class WindowCommands;

class NetworkCommands : public QObject {
  Q_OBJECT
 public:
  NetworkCommands(const StatusDisplay& status, const WindowCommands& commands,
                  OverviewPart& overview, OverviewListCommands& overviewList,
                  OverviewRefill& refill);
  // The link lets go of the window side while the parts it shows on still stand.
  ~NetworkCommands() override;
  NetworkCommands(const NetworkCommands&) = delete;
  NetworkCommands& operator=(const NetworkCommands&) = delete;
  static std::span<const PartCommand<NetworkCommands>> Commands();

  // Start-up: the server starts its first listening socket, or the client connects and logs in.
  void Start();
  // 0x1634: keeps a TCP server listening after each connection made or lost; recounts the users.
  int OnStateChanged(int code, int socketIndex);
  // Shutdown: the client logs out, the server stops listening; then every socket ends.
  void Stop();
  void OnToggleDocumentLock();
  void OnMessageToAllClients();

  // The open socket objects: the listening socket and the logged-in clients.
  void FindFreeSocketSlot();
  int FreeSocketSlot() const { return m_freeSocket; }
  void SetSocketOpen(int slot, bool open) { m_socketOpen.at(size_t(slot)) = open; }
  int CountConnections() const;
  // The users the title counts and the server's end asks about (the server is one of them).
  int ConnectedUsers() const { return CountConnections(); }

 signals:
  // The link's role or its count of users changed.
  void titleChanged();

 private:
  void CountSockets();
  const StatusDisplay& m_status;
  const WindowCommands& m_commands;
  OverviewPart& m_overview;
  OverviewListCommands& m_overviewList;
  OverviewRefill& m_refill;
  std::unique_ptr<NetworkWindow> m_window;  // made at the first start
  std::array<bool, 10> m_socketOpen{};
  int m_freeSocket = -1;
};

}  // namespace kalvo
