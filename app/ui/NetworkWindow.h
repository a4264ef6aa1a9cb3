#pragma once
// The main window's side of the multi-user link: the start of the server or the client, the
// socket events, the shutdown steps, and the effects of messages on the overview, title, status
// line and message boxes.
#include <QObject>
#include <string>

#include "messaging/network/NetWindow.h"

namespace kalvo {

class CKentoDlg;

class NetworkWindow : public QObject, public NetWindow {
  Q_OBJECT
 public:
  explicit NetworkWindow(CKentoDlg& dlg);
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
  CKentoDlg& dlg_;
};

// Start-up: the server starts its first listening socket, or the client connects and logs in.
void StartNetwork(CKentoDlg& dlg);
// 0x1634: keeps a TCP server listening after each connection made or lost; recounts the users.
int OnNetworkStateChanged(CKentoDlg& dlg, int code, int socketIndex);
// Shutdown: the client logs out, the server stops listening; then every socket ends.
void StopNetwork(CKentoDlg& dlg);
void OnToggleDocumentLock(CKentoDlg& dlg);
void OnMessageToAllClients(CKentoDlg& dlg);

}  // namespace kalvo
