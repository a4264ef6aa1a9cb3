#include "app/ui/NetworkWindow.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"

#include <QMetaObject>
#include <QTreeWidget>
#include <optional>

#include "app/ui/CKentoDlg.h"
#include "app/ui/OverviewList.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/NumberText.h"
#include "core/config/ConfigValues.h"
#include "data/DataConnection.h"
#include "messaging/InUseMarker.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {
namespace {

// The dialog's record of open socket objects follows the link's count: the listening socket and
// the logged-in clients (a connection that has yet to log in is nobody).
void CountSockets(CKentoDlg& dlg) {
  const int open = NetLink().CountConnections();
  for (int i = 0; i < 10; ++i) dlg.SetSocketOpen(i, i < open);
  dlg.ConnectedUsers = dlg.CountConnections();
}

// Whether the store still holds the document; nullopt when the store cannot be asked.
std::optional<bool> DocumentStored(int id) {
  DataConnection db;
  if (!db.Open(DataArea::DocumentHeader, false)) return std::nullopt;
  auto stmt = db.Query(SqlCommand("SELECT ID FROM " + Config().ODBCPROTADRTABLE + " WHERE ID=" + LongToText(id)));
  if (!stmt) return std::nullopt;
  const bool found = stmt->Fetch();
  if (stmt->Failed()) return std::nullopt;
  return found;
}

}  // namespace

void RegisterNetworkWindow() {
  CKentoDlg::RegisterCommand(cmd::ToggleDocumentLock, OnToggleDocumentLock);
  CKentoDlg::RegisterCommand(cmd::MessageToAllClients, OnMessageToAllClients);
}

NetworkWindow::NetworkWindow(CKentoDlg& dlg) : QObject(&dlg), dlg_(dlg) {}

NetworkWindow::~NetworkWindow() {
  NetLink().Shutdown();
  NetLink().SetWindow(nullptr, {});
}

void NetworkWindow::InsertOverviewRowFromRecord(const std::string& message) {
  kalvo::InsertOverviewRowFromRecord(dlg_, message);
}

void NetworkWindow::MarkDocumentDeleted(int id) {
  // A notice is a peer's word only: the row shows the deletion once the store has lost the row.
  if (id <= 0 || FindOverviewRow(dlg_, id) < 0 || DocumentStored(id) != false) return;
  kalvo::MarkDocumentDeleted(dlg_, id);
}

void NetworkWindow::SetLockMark(int document, const std::string& text) {
  if (const int row = FindOverviewRow(dlg_, document); row >= 0) dlg_.Overview()->SetRowText(row, 1, text);
}

void NetworkWindow::UpdateTitle() { dlg_.UpdateTitle(dlg_.CurrentProfileIndex, true); }

void NetworkWindow::ShowStatus(const std::string& text, long code) { dlg_.ShowStatus(text, code); }

void NetworkWindow::ShowTextMessage(const std::string& text) { ShowMessage(text); }

void NetworkWindow::OnSocketEvent(int code, int socketIndex) { OnNetworkStateChanged(dlg_, code, socketIndex); }

void NetworkWindow::ServerConnectionChanged(bool connected) {
  // The overview is read again either way: without a server it shows no locks, and back with
  // one it shows what was saved elsewhere meanwhile.
  dlg_.UpdateTitle(dlg_.CurrentProfileIndex, true);
  RefillOverview(dlg_);
  if (!connected) ShowMessage(kServerLostText);
}

void StartNetwork(CKentoDlg& dlg) {
  NetworkIdentity& net = Net();
  MultiUserLink& link = NetLink();
  if (!net.MultiUserOn || Options().MultiUserDisabled != 0 || net.NetworkRole == 0) return;
  NetLinkSettings settings;
  settings.protocol = Config().SERVERPROTOKOLL;
  settings.port = std::to_string(Config().SERVERPORT);
  settings.listenAddress = net.ListenAddress;
  // A client that lost its server finds it again where kalvo.NET says, after a restart also on
  // another workstation.
  settings.locateServer = [path = Paths().InUseMarkerPath] { return ReadInUseMarker(path); };
  link.Shutdown();
  link.Configure(settings);
  auto* window = dlg.findChild<NetworkWindow*>();
  if (!window) window = new NetworkWindow(dlg);
  link.SetWindow(window, [window](std::function<void()> effect) {
    QMetaObject::invokeMethod(window, std::move(effect), Qt::QueuedConnection);
  });
  link.ResetTable();
  if (link.IsServer()) {
    if (!link.StartListening()) ShowMessage("Der Kalvento - Server konnte nicht gestartet werden!!");
  } else if (link.ConnectToServer()) {
    link.SendLogin();
  } else {
    ShowMessage("Eine Verbindung mit dem Kalvento - Server konnte nicht hergestellt werden!!");
    link.SetRole(0);
    dlg.PostCommand(cmd::Exit);
  }
  CountSockets(dlg);
  dlg.UpdateTitle(dlg.CurrentProfileIndex, true);
}

int OnNetworkStateChanged(CKentoDlg& dlg, int code, int socketIndex) {
  const int result = NetLink().OnNetworkStateChanged(code, socketIndex);
  if (result == 0) return 0;
  CountSockets(dlg);
  dlg.UpdateTitle(dlg.CurrentProfileIndex, true);
  return 1;
}

void StopNetwork(CKentoDlg& dlg) {
  MultiUserLink& link = NetLink();
  if (link.IsClient()) {
    link.Logout();
  } else if (link.IsServer()) {
    link.StopSocket(link.CurrentSocket());
  }
  link.Shutdown();
  CountSockets(dlg);
}

void OnToggleDocumentLock(CKentoDlg& dlg) {
  OverviewPart* list = dlg.Overview();
  const std::vector<int> rows = list->SelectedRows();
  if (rows.empty()) return;
  NetLink().ToggleDocumentLock(list->RowId(rows.front()), list->RowText(rows.front(), 1));
}

void OnMessageToAllClients(CKentoDlg& dlg) {
  PromptAnswer answer = AskForText("Mitteilung an alle Kalvento-Clients");
  if (answer.result == DialogResult::Ok && !answer.text.empty())
    NetLink().MessageToAllClients(answer.text);
}

}  // namespace kalvo
