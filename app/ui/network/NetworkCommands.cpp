/*
 * Connects the main window to the office's multi-user link, as server or as client. Start
 * configures the link, gives it a window for its effects and then listens or logs in; Stop takes
 * leave and shuts it down. After each of these, and after a state change the link reports as
 * relevant, the socket slots are recounted from the link. The other commands pass a lock or a
 * message on to it.
 */
#include "app/ui/network/NetworkCommands.h"

#include <QMetaObject>
#include <vector>

#include "app/ui/controls/WindowCommands.h"
#include "app/ui/network/NetworkWindow.h"
#include "app/ui/overview/OverviewPart.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/Outcome.h"
#include "core/config/ConfigValues.h"
#include "messaging/InUseMarker.h"
#include "messaging/network/MultiUserLink.h"
#include "messaging/network/OfficeKey.h"

namespace kalvo {

// The record of open socket objects follows the link's count: the listening socket and the
// logged-in clients (a connection that has yet to log in is nobody).
NetworkCommands::NetworkCommands(const StatusDisplay& status, const WindowCommands& commands,
                                 OverviewPart& overview, OverviewListCommands& overviewList,
                                 OverviewRefill& refill)
    : m_status(status),
      m_commands(commands),
      m_overview(overview),
      m_overviewList(overviewList),
      m_refill(refill) {}

// Defaulted here, where NetworkWindow is a complete type, which deleting m_window needs.
NetworkCommands::~NetworkCommands() = default;

void NetworkCommands::CountSockets() {
  const int open = NetLink().CountConnections();
  // The slots show how many connections are open, not which: with three open, slots 0 to 2 are
  // marked open and the rest closed. Connections beyond the number of slots are not shown.
  for (int i = 0; i < int(m_socketOpen.size()); ++i) SetSocketOpen(i, i < open);
}

void NetworkCommands::FindFreeSocketSlot() {
  // Stays -1 when every slot is open; otherwise the lowest free index wins.
  m_freeSocket = -1;
  for (size_t i = 0; i < m_socketOpen.size(); ++i) {
    if (!m_socketOpen[i]) {
      m_freeSocket = int(i);
      return;
    }
  }
}

// Counts the slots, so the answer is as fresh as the last CountSockets.
int NetworkCommands::CountConnections() const {
  int n = 0;
  for (bool open : m_socketOpen) n += open ? 1 : 0;
  return n;
}

void NetworkCommands::Start() {
  NetworkIdentity& net = Net();
  MultiUserLink& link = NetLink();
  if (!net.multiUserOn || Options().multiUserDisabled != 0 || net.networkRole == 0) return;
  NetLinkSettings settings;
  settings.protocol = Config().SERVERPROTOKOLL;
  settings.port = std::to_string(Config().SERVERPORT);
  settings.listenAddress = net.listenAddress;
  // A client that lost its server finds it again where kalvo.NET says, after a restart also on
  // another workstation.
  settings.locateServer = [path = Paths().inUseMarkerPath] { return ReadInUseMarker(path); };
  // The first server makes the office's key; a workstation without it cannot log in.
  const std::optional<std::string> key =
      ReadOfficeKey(Paths().dataFolder + kOfficeKeyFile, net.networkRole == 2);
  // Without a key the setting is empty, but both branches below test the key itself, so the link
  // then neither listens nor connects.
  settings.officeKey = key.value_or("");
  link.Shutdown();
  link.Configure(settings);
  // A repeated Start keeps the window made the first time.
  if (!m_window)
    m_window =
        std::make_unique<NetworkWindow>(m_status, m_overview, m_overviewList, m_refill, *this);
  NetworkWindow* window = m_window.get();
  // Effects are queued to the thread the window lives in, so the link can hand them over from
  // another thread and does not wait for them. The window is set before the link listens or
  // connects.
  link.SetWindow(window, [window](std::function<void()> effect) {
    QMetaObject::invokeMethod(window, std::move(effect), Qt::QueuedConnection);
  });
  link.ResetTable();
  if (link.IsServer()) {
    if (!key || !link.StartListening())
      ShowMessage("Der Kalvento - Server konnte nicht gestartet werden!!");
  } else if (key && link.ConnectToServer()) {
    link.SendLogin();
  } else {
    ShowMessage("Eine Verbindung mit dem Kalvento - Server konnte nicht hergestellt werden!!");
    // A client that gets no connection gives up its role and the program is told to exit, whereas
    // a server that fails to start only shows its message.
    link.SetRole(0);
    m_commands.PostCommand(cmd::Exit);
  }
  CountSockets();
  emit titleChanged();
}

int NetworkCommands::OnStateChanged(int code, int socketIndex) {
  const int result = NetLink().OnNetworkStateChanged(code, socketIndex);
  if (result == 0) return 0;
  CountSockets();
  emit titleChanged();
  // Any result other than 0 is reported as 1.
  return 1;
}

void NetworkCommands::Stop() {
  MultiUserLink& link = NetLink();
  if (link.IsClient()) {
    // The logout comes before the shutdown, while the connection it needs is still there.
    link.Logout();
  } else if (link.IsServer()) {
    link.StopSocket(link.CurrentSocket());
  }
  link.Shutdown();
  CountSockets();
}

void NetworkCommands::OnToggleDocumentLock() {
  OverviewPart& list = m_overview;
  const std::vector<int> rows = list.SelectedRows();
  if (rows.empty()) return;
  // With several rows selected only the first one's lock is toggled.
  const int row = rows.front();
  ShowFailure(NetLink().ToggleDocumentLock(list.RowId(row), list.RowText(row, 1)));
}

void NetworkCommands::OnMessageToAllClients() {
  PromptAnswer answer = AskForText("Mitteilung an alle Kalvento-Clients");
  if (answer.result == DialogResult::Ok && !answer.text.empty())
    NetLink().MessageToAllClients(answer.text);
}

std::span<const PartCommand<NetworkCommands>> NetworkCommands::Commands() {
  using C = NetworkCommands;
  static const PartCommand<C> commands[] = {
      {cmd::ToggleDocumentLock, &C::OnToggleDocumentLock},
      {cmd::MessageToAllClients, &C::OnMessageToAllClients},
  };
  return commands;
}

}  // namespace kalvo
