#include "messaging/network/MultiUserLink.h"

#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "core/Globals.h"
#include "core/TextHelpers.h"
#include "core/log/LogQueue.h"
#include "messaging/network/OfficeKey.h"
#include "platform/Cp1252.h"

namespace kalvo {
namespace {

std::string TrimRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' || text.back() == '\t'))
    text.pop_back();
  return text;
}

}  // namespace

MultiUserLink::MultiUserLink(NetworkIdentity& identity) : identity_(identity) {
  for (int i = 0; i < kSocketCount; ++i) sockets_[size_t(i)] = std::make_unique<CSocketManager>(static_cast<SocketOwner*>(this), i);
  connectionSlot_.fill(-1);
}

MultiUserLink::~MultiUserLink() { Shutdown(); }

void MultiUserLink::SetWindow(NetWindow* window, Poster poster) {
  window_ = window;
  poster_ = std::move(poster);
}

void MultiUserLink::Configure(const NetLinkSettings& settings) { settings_ = settings; }

void MultiUserLink::ResetTable() {
  std::lock_guard<std::mutex> lock(tableMutex_);
  table_.Reset();
  connectionSlot_.fill(-1);
  table_.ownHostName = identity_.OwnHostName;
  table_.ownAddress = identity_.OwnAddress;
  if (IsServer()) {
    table_.serverHostName = identity_.OwnHostName;
    table_.serverAddress = identity_.OwnAddress;
  } else {
    // A client has the marker's line: the server's address, a blank, its host name.
    std::vector<std::string> parts = SplitText(identity_.ServerAddress, " ");
    table_.serverHostName = identity_.ServerAddress;
    if (parts.size() > 1) {
      table_.serverAddress = parts[0];
      table_.serverHostName = parts[1];
    }
  }
  sendingStopped_ = false;
}

bool MultiUserLink::StartServer(int socketIndex) {
  if (socketIndex < 0 || socketIndex >= kSocketCount) return false;
  CSocketManager& s = Socket(socketIndex);
  s.SetServer(true);
  s.SetBindAddress(settings_.listenAddress);
  bool created = false;
  if (UsesDatagrams()) {
    s.SetAddressHeader(true);
    created = s.CreateSocket(settings_.port, AF_INET, SOCK_DGRAM, CSocketComm::kOptionBroadcast);
  } else {
    s.SetAddressHeader(false);
    created = s.CreateSocket(settings_.port, AF_INET, SOCK_STREAM, CSocketComm::kOptionReuseAddress);
  }
  s.SetSendLimits(settings_.sendQueueBytes, settings_.sendStallMs);
  if (created && s.StartThread()) {
    current_ = socketIndex;
    char name[261] = {};
    CSocketComm::GetLocalName(name, sizeof name);
    QueueLogEntry(NetEventLogCode, "Server: " + std::string(name).substr(0, 256) + ", @Adresse: " +
                                       identity_.OwnAddress + " läuft auf Port " + settings_.port);
  }
  return created;
}

bool MultiUserLink::ConnectToServer() {
  ForgetChallenge();
  const std::string& server = identity_.ServerAddress;
  const std::string address = server.substr(0, server.find(' '));
  CSocketManager& s = Socket(0);
  s.SetServer(false);
  s.SetAddressHeader(false);
  // Bound to the workstation's own address, so option -C chooses the adapter here as well.
  s.SetBindAddress(identity_.OwnAddress);
  s.SetSendLimits(settings_.sendQueueBytes, settings_.sendStallMs);
  if (!s.Connect(address, settings_.port, AF_INET, UsesDatagrams() ? SOCK_DGRAM : SOCK_STREAM)) return false;
  if (!s.StartThread()) {
    s.Stop();
    return false;
  }
  current_ = -1;
  if (UsesDatagrams()) {
    SocketAddress local;
    s.GetSockName(local);
    const uint32_t a = local.HostOrderAddress();
    char text[96];
    std::snprintf(text, sizeof text, "Socket created: IP: %u.%u.%u.%u, Port: %d", a >> 24, (a >> 16) & 255,
                  (a >> 8) & 255, a & 255, local.Port());
    QueueLogEntry(NetMessageLogCode, text);
  } else {
    QueueLogEntry(NetMessageLogCode,
                  "Verbindung hergestellt mit dem Server: " + server + " an Port " + settings_.port);
  }
  return true;
}

void MultiUserLink::SendLogin() {
  // The datagram server answers nobody; the login makes the client one of its peers.
  if (UsesDatagrams())
    return SendNetMessage(FormatLogin(identity_.OwnAddress, identity_.OwnHostName));
  std::string challenge;
  {
    std::lock_guard<std::mutex> lock(challengeMutex_);
    loginWaiting_ = serverChallenge_.empty();
    challenge = serverChallenge_;
  }
  if (!challenge.empty()) SendLoginWithProof(challenge);
}

void MultiUserLink::ForgetChallenge() {
  std::lock_guard<std::mutex> lock(challengeMutex_);
  serverChallenge_.clear();
  loginWaiting_ = false;
}

void MultiUserLink::TakeChallenge(const std::string& challenge) {
  {
    std::lock_guard<std::mutex> lock(challengeMutex_);
    serverChallenge_ = challenge;
    if (!loginWaiting_) return;
    loginWaiting_ = false;
  }
  SendLoginWithProof(challenge);
}

void MultiUserLink::SendLoginWithProof(const std::string& challenge) {
  const std::string& address = identity_.OwnAddress;
  const std::string& host = identity_.OwnHostName;
  SendNetMessage(
      FormatLogin(address, host, LoginProof(settings_.officeKey, challenge, address, host)));
}

void MultiUserLink::Logout() {
  if (!IsClient()) return;
  StopReconnecting();
  const std::string logout = FormatLogout(identity_.OwnAddress, identity_.OwnHostName, OwnClientNumber());
  SendNetMessage(logout);
  QueueLogEntry(NetEventLogCode, logout);
  Pause(settings_.logoutPauseMs);
  sendingStopped_ = true;
  StopSocket(0);
}

void MultiUserLink::StopSocket(int index) {
  if (index < 0 || index >= kSocketCount) return;
  if (index == current_.load()) {
    // The listener's thread takes the pool lock to hand on a connection: not held while joining.
    Socket(index).Stop();
    current_ = -1;
  } else {
    std::lock_guard<std::mutex> lock(poolMutex_);
    Socket(index).Stop();
  }
  DropConnection(index, !stopping_.load());
}

void MultiUserLink::Shutdown() {
  stopping_ = true;
  StopReconnecting();
  StopSocket(current_.load());
  for (int i = 0; i < kSocketCount; ++i) StopSocket(i);
  current_ = -1;
  serverLost_ = false;
  stopping_ = false;
}

bool MultiUserLink::HasListener() const {
  const int c = current_.load();
  return c >= 0 && sockets_[size_t(c)]->IsStarted() && !sockets_[size_t(c)]->IsConnected();
}

int MultiUserLink::FindFreeSocket() const {
  for (int i = 0; i < kSocketCount; ++i)
    if (!sockets_[size_t(i)]->IsStarted()) return i;
  return -1;
}

int MultiUserLink::OnNetworkStateChanged(int code, int socketIndex) {
  if (UsesDatagrams()) return 0;
  if (code == 1 || code == 2) StopSocket(socketIndex);
  if (IsServer()) UpdateListening();
  // A client does not turn into a listener when its server has gone: it looks for it again.
  if (IsClient() && code == 2 && socketIndex == 0 && serverLost_.load()) StartReconnecting();
  return 1;
}

void MultiUserLink::UpdateListening() {
  int loggedIn = 0;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    loggedIn = LoggedInCount();
  }
  // Every connection is accepted while a client slot is free; with all ten taken an eleventh
  // workstation is refused at once instead of waiting for an answer that cannot come.
  if (loggedIn >= kClientSlots) {
    if (HasListener()) StopSocket(current_.load());
  } else if (!HasListener() && !stopping_.load()) {
    StartListening();
  }
}

int MultiUserLink::LoggedInCount() const {
  int n = 0;
  for (int slot : connectionSlot_) n += slot >= 0 ? 1 : 0;
  return n;
}

int MultiUserLink::CountConnections() const {
  if (IsServer() && !UsesDatagrams()) {
    std::lock_guard<std::mutex> lock(tableMutex_);
    return (HasListener() ? 1 : 0) + LoggedInCount();
  }
  int n = 0;
  for (const auto& s : sockets_) n += s->IsStarted() ? 1 : 0;
  return n;
}

bool MultiUserLink::OnAccepted(CSocketManager& listener, int connection) {
  int index = -1;
  {
    std::lock_guard<std::mutex> lock(poolMutex_);
    for (int i = 0; i < kSocketCount && index < 0 && IsServer() && !stopping_.load(); ++i) {
      CSocketManager& s = Socket(i);
      if (&s == &listener || s.IsStarted()) continue;
      s.SetServer(false);
      s.SetSendLimits(settings_.sendQueueBytes, settings_.sendStallMs);
      if (!s.Adopt(connection)) continue;
      s.SetDeadline(settings_.loginLimitMs);
      {
        std::lock_guard<std::mutex> lock(tableMutex_);
        challenges_[size_t(i)] = NewChallenge();
      }
      if (s.StartThread()) {
        index = i;
      } else {
        s.Stop();  // closes the connection
        return true;
      }
    }
  }
  // No room even for one more that has yet to log in: it goes at once.
  if (index < 0) {
    CSocketComm::ShutdownConnection(connection);
    return true;
  }
  // Asked before anything else: only who holds the office's key logs in.
  std::string challenge;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    challenge = challenges_[size_t(index)];
  }
  const std::string ask = Encode(FormatChallenge(challenge), 0);
  // A stream that cannot take it is dropped by Send, and the event below finds it closed.
  static_cast<void>(
      Socket(index).Send(reinterpret_cast<const unsigned char*>(ask.data()), ask.size(), -1));
  OnSocketEvent(Socket(index), 0);
  return true;
}

void MultiUserLink::DropConnection(int connection, bool announce) {
  {
    std::lock_guard<std::mutex> lock(readCheckMutex_);
    readChecks_[size_t(connection)].Reset();
  }
  std::string release;
  Marks marks;
  {
    std::lock_guard<std::mutex> order(relayOrderMutex_);
    {
      std::lock_guard<std::mutex> lock(tableMutex_);
      const int slot = connectionSlot_[size_t(connection)];
      if (slot < 0) return;
      connectionSlot_[size_t(connection)] = -1;
      ClientSlot& s = table_.clientSlots[size_t(slot)];
      if (s.lockedDocument != -1) {
        release = FormatLockChange({s.address, s.hostName, 0, slot + 2}, -1, s.lockedDocument);
      }
      const int released = s.lockedDocument;
      s.Clear();
      if (released != -1) marks.push_back(MarkOf(released));
    }
    if (!announce || release.empty()) return;
    Relay(release);
  }
  ApplyMarks(false, std::move(marks));
}

std::string MultiUserLink::Encode(const std::string& text, size_t header) const {
  std::string bytes = CutToRoom(Utf8ToCp1252(text), kNetSendBufferSize - header - 3) + "\r\n";
  bytes.push_back('\0');
  return bytes;
}

void MultiUserLink::SendOn(int connection, const std::string& text) {
  if (sendingStopped_.load() || text.empty() || !HasWindow()) return;
  SendChecked(connection, Encode(text, 0));
}

void MultiUserLink::SendChecked(int connection, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(readCheckMutex_);
  CSocketManager& s = Socket(connection);
  if (s.Send(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), -1) <= 0) return;
  if (const int check = readChecks_[size_t(connection)].Sent(ReadCheck::Clock::now())) {
    const std::string ask = Encode(FormatReadCheck(check), 0);
    // Unsent, the check goes unanswered and its follow-up below takes the connection away.
    static_cast<void>(s.Send(reinterpret_cast<const unsigned char*>(ask.data()), ask.size(), -1));
  }
  FollowReadCheck(connection);
}

void MultiUserLink::TakeReadCheck(int connection, int serial) {
  std::lock_guard<std::mutex> lock(readCheckMutex_);
  if (const int check = readChecks_[size_t(connection)].Answered(serial)) {
    const std::string ask = Encode(FormatReadCheck(check), 0);
    // Unsent, the check goes unanswered and its follow-up below takes the connection away.
    static_cast<void>(
        Socket(connection)
            .Send(reinterpret_cast<const unsigned char*>(ask.data()), ask.size(), -1));
  }
  FollowReadCheck(connection);
}

void MultiUserLink::FollowReadCheck(int connection) {
  {
    // A connection that has logged out keeps the time its login has.
    std::lock_guard<std::mutex> lock(tableMutex_);
    if (connectionSlot_[size_t(connection)] < 0) return;
  }
  CSocketManager& s = Socket(connection);
  const auto oldest = readChecks_[size_t(connection)].Oldest();
  if (!oldest) {
    s.ClearDeadline();
    return;
  }
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(ReadCheck::Clock::now() - *oldest);
  s.SetDeadline(settings_.sendStallMs -
                int(std::min<long long>(waited.count(), settings_.sendStallMs)));
}

void MultiUserLink::SendNetMessage(const std::string& text) {
  if (sendingStopped_.load() || text.empty()) return;
  const bool datagramServer = IsServer() && UsesDatagrams();
  const std::string bytes = Encode(text, datagramServer ? SocketAddress::kSize : 0);
  // A stream that cannot take the message is dropped by Send and its client leaves the table; a
  // datagram is as lost as any: the text goes to every peer that takes it.
  auto send = [&](CSocketManager& s, const std::string& b) {
    static_cast<void>(s.Send(reinterpret_cast<const unsigned char*>(b.data()), b.size(), -1));
  };
  if (IsClient()) {
    send(Socket(0), bytes);
  } else if (IsServer() && datagramServer) {
    const int c = current_.load();
    if (c < 0) return;
    auto to = SocketAddress::Resolve("255.255.255.255", settings_.port).Bytes();
    send(Socket(c), std::string(reinterpret_cast<const char*>(to.data()), to.size()) + bytes);
  } else if (IsServer()) {
    // Only logged-in clients hear the office; a stream send never waits for its peer.
    std::array<bool, kSocketCount> to{};
    {
      std::lock_guard<std::mutex> lock(tableMutex_);
      for (int i = 0; i < kSocketCount; ++i) to[size_t(i)] = connectionSlot_[size_t(i)] >= 0;
    }
    for (int i = 0; i < kSocketCount; ++i)
      if (to[size_t(i)]) SendChecked(i, bytes);
  }
}

void MultiUserLink::Relay(const std::string& text) {
  if (HasWindow()) SendNetMessage(text);
}

void MultiUserLink::HandleText(CSocketManager& socket, const std::string& received) {
  // Nothing a peer sends reaches the screen or the log with a control character in it; only the
  // client list keeps its line feeds, which separate its lines.
  const size_t tab = received.find('\t');
  const bool list = ReadKind(received.substr(0, tab)) == int(NetMessageKind::ClientList);
  const std::string text = WithoutControlCharacters(received, list);
  // Read checks come with every message: the event log does not list them.
  const bool check = ReadKind(received.substr(0, tab)) == int(NetMessageKind::ReadCheck);
  std::string log;
  switch (Role()) {
    case 1:
      ClientHandleMessage(text);
      log = "CL:" + text;
      break;
    case 2:
      ServerHandle(text, socket.Index());
      log = "SV:" + text;
      break;
    default:
      log = "XX:" + text;
  }
  if (HasWindow() && !check) QueueLogEntry(NetEventLogCode, TrimRight(log));
}

void MultiUserLink::OnSocketEvent(CSocketManager& socket, int code) {
  const int role = Role();
  if (HasWindow())
    QueueLogEntry(NetEventLogCode, role == 1 || role == 2 ? TrimRight(CSocketManager::EventText(code)) : "");
  const int index = socket.Index();
  // What a broken connection held goes now, on its own thread: the window may be busy.
  if (code == 2 && IsServer()) DropConnection(index, true);
  if (code == 2 && IsClient() && index == 0 && !sendingStopped_.load()) LoseServer();
  Deliver(false, [code, index](NetWindow& w) { w.OnSocketEvent(code, index); });
}

void MultiUserLink::Deliver(bool now, std::function<void(NetWindow&)> effect) {
  NetWindow* w = window_;
  if (!w) return;
  if (now || !poster_) {
    effect(*w);
    return;
  }
  poster_([w, effect = std::move(effect)] { effect(*w); });
}

bool MultiUserLink::Pause(int ms) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (stopping_.load() || CSocketComm::CurrentThreadStopRequested()) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        end - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
  }
  return true;
}

int MultiUserLink::GetMultiUserRole() const {
  if (!identity_.MultiUserOn) return 0;
  if (OwnClientNumber() > 1) return 1;
  if (identity_.ServerAddress.empty() || identity_.ServerAddress != identity_.OwnAddress) return 0;
  const int n = CountConnections();
  return n > 1 ? 3 : n == 1 ? 2 : 0;
}

int MultiUserLink::OwnClientNumber() const {
  std::lock_guard<std::mutex> lock(tableMutex_);
  return table_.ownClientNumber;
}

int MultiUserLink::OwnIdLocked() const {
  if (IsServer()) return kServerHolder;
  // Until its login answer a client has no number, and so no lock of its own.
  if (IsClient() && table_.ownClientNumber >= 2) return table_.ownClientNumber - 2;
  return kNoRoleHolder;
}

int MultiUserLink::OwnId() const {
  std::lock_guard<std::mutex> lock(tableMutex_);
  return OwnIdLocked();
}

Announced MultiUserLink::Announcement() const {
  std::lock_guard<std::mutex> lock(tableMutex_);
  return Self();
}

std::string MultiUserLink::AnnouncedHost() const { return Announcement().host; }
std::string MultiUserLink::AnnouncedAddress() const { return Announcement().address; }

Announced MultiUserLink::Self() const {
  Announced a;
  if (IsClient()) {
    a.address = table_.ownAddress;
    a.host = table_.ownHostName;
    a.clientNumber = table_.ownClientNumber;
  } else if (IsServer()) {
    a.address = table_.serverAddress;
    a.host = table_.serverHostName;
    a.serverFlag = 1;
  }
  return a;
}

ClientTable MultiUserLink::TableSnapshot() const {
  std::lock_guard<std::mutex> lock(tableMutex_);
  return table_;
}

int MultiUserLink::ConnectionSlot(int socketIndex) const {
  std::lock_guard<std::mutex> lock(tableMutex_);
  return socketIndex >= 0 && socketIndex < kSocketCount ? connectionSlot_[size_t(socketIndex)] : -1;
}

MultiUserLink& NetLink() {
  static MultiUserLink link(Net());
  return link;
}

namespace {
const bool g_registered = RegisterGlobalReset([] {
  MultiUserLink& link = NetLink();
  link.Shutdown();
  link.SetWindow(nullptr, {});
  link.Configure({});
  link.SetRole(0);
  link.ResetTable();
});
}  // namespace

}  // namespace kalvo
