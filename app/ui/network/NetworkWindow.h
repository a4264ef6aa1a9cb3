#pragma once
// The main window's side of the multi-user link: the effects of messages and socket events on
// the overview, title, status line and message boxes, run on the window's thread.
#include <QObject>
#include <string>

#include "messaging/network/NetWindow.h"

namespace kalvo {

class NetworkCommands;
class OverviewListCommands;
class OverviewPart;
class OverviewRefill;
class StatusDisplay;

class NetworkWindow : public QObject, public NetWindow {
  Q_OBJECT
 public:
  NetworkWindow(const StatusDisplay& status, OverviewPart& overview,
                OverviewListCommands& overviewList, OverviewRefill& refill,
                NetworkCommands& network);
  // The link lets go of the window and its sockets end with it.
  ~NetworkWindow() override;

  void InsertOverviewRowFromRecord(const std::string& message) override;
  void MarkDocumentDeleted(int id) override;
  void SetLockMark(int document, const std::string& text) override;
  void UpdateTitle() override;
  void ShowStatus(const std::string& text, long code) override;
  void ShowTextMessage(const std::string& text) override;
  void OnSocketEvent(int code, int socketIndex) override;
  void ServerConnectionChanged(bool connected) override;

 private:
  const StatusDisplay& m_status;
  OverviewPart& m_overview;
  OverviewListCommands& m_overviewList;
  OverviewRefill& m_refill;
  NetworkCommands& m_network;
};

}  // namespace kalvo
