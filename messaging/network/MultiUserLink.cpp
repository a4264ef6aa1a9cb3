/*
 * Runs this workstation's end of the multi-user link, as client or as server, over a pool of
 * stream or datagram sockets. HandleText cleans what a socket received and passes it on by role;
 * SendNetMessage encodes a text and chooses the sockets it goes to. A stream server asks each
 * adopted connection for a login with a challenge, and only connections with an entry in
 * m_connectionSlot hear the office's messages. The client table and m_connectionSlot are shared
 * between threads under m_tableMutex, which is taken last when m_poolMutex, m_relayOrderMutex or
 * m_readCheckMutex is held too.
 */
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

MultiUserLink::MultiUserLink(NetworkIdentity& identity) : m_identity(identity) {
  for (int i = 0; i < kSocketCount; ++i) m_sockets[size_t(i)] = std::make_unique<CSocketManager>(static_cast<SocketOwner*>(this), i);
  m_connectionSlot.fill(-1);
}

MultiUserLink::~MultiUserLink() { Shutdown(); }

void MultiUserLink::SetWindow(NetWindow* window, Poster poster) {
  m_window = window;
  m_poster = std::move(poster);
}

void MultiUserLink::Configure(const NetLinkSettings& settings) { m_settings = settings; }

void MultiUserLink::ResetTable() {
  std::lock_guard<std::mutex> lock(m_tableMutex);
  m_table.Reset();
  m_connectionSlot.fill(-1);
  m_table.ownHostName = m_identity.ownHostName;
  m_table.ownAddress = m_identity.ownAddress;
  if (IsServer()) {
    m_table.serverHostName = m_identity.ownHostName;
    m_table.serverAddress = m_identity.ownAddress;
  } else {
    // A client has the marker's line: the server's address, a blank, its host name.
    std::vector<std::string> parts = SplitText(m_identity.serverAddress, " ");
    // A marker without a blank stays the host name as a whole, and no address is set from it.
    m_table.serverHostName = m_identity.serverAddress;
    if (parts.size() > 1) {
      m_table.serverAddress = parts[0];
      m_table.serverHostName = parts[1];
    }
  }
  // Logout leaves this flag set, and while it is set SendOn and SendNetMessage drop every text.
  m_sendingStopped = false;
}

bool MultiUserLink::StartServer(int socketIndex) {
  if (socketIndex < 0 || socketIndex >= kSocketCount) return false;
  CSocketManager& s = Socket(socketIndex);
  s.SetServer(true);
  s.SetBindAddress(m_settings.listenAddress);
  bool created = false;
  if (UsesDatagrams()) {
    // With the header on, the destination address travels in front of the bytes; SendNetMessage
    // puts it there and has Encode leave room for it.
    s.SetAddressHeader(true);
    created = s.CreateSocket(m_settings.port, AF_INET, SOCK_DGRAM, CSocketComm::kOptionBroadcast);
  } else {
    s.SetAddressHeader(false);
    created = s.CreateSocket(m_settings.port, AF_INET, SOCK_STREAM, CSocketComm::kOptionReuseAddress);
  }
  s.SetSendLimits(m_settings.sendQueueBytes, m_settings.sendStallMs);
  if (created && s.StartThread()) {
    // From here on m_current names the listener; HasListener, StopSocket and the datagram branch
    // of SendNetMessage go by it.
    m_current = socketIndex;
    char name[261] = {};
    CSocketComm::GetLocalName(name, sizeof name);
    QueueLogEntry(NetEventLogCode, "Server: " + std::string(name).substr(0, 256) + ", @Adresse: " +
                                       m_identity.ownAddress + " läuft auf Port " + m_settings.port);
  }
  return created;
}

bool MultiUserLink::ConnectToServer() {
  // A challenge belongs to one connection. It is cleared before the socket's thread starts, so
  // that a new challenge arriving early is not wiped again.
  ForgetChallenge();
  const std::string& server = m_identity.serverAddress;
  // Without a blank find gives npos, and substr then takes the whole marker as the address.
  const std::string address = server.substr(0, server.find(' '));
  CSocketManager& s = Socket(0);
  s.SetServer(false);
  s.SetAddressHeader(false);
  // Bound to the workstation's own address, so option -C chooses the adapter here as well.
  s.SetBindAddress(m_identity.ownAddress);
  s.SetSendLimits(m_settings.sendQueueBytes, m_settings.sendStallMs);
  if (!s.Connect(address, m_settings.port, AF_INET, UsesDatagrams() ? SOCK_DGRAM : SOCK_STREAM)) return false;
  if (!s.StartThread()) {
    s.Stop();
    return false;
  }
  m_current = -1;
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
                  "Verbindung hergestellt mit dem Server: " + server + " an Port " + m_settings.port);
  }
  return true;
}

// On a stream, login and challenge may come in either order. If the challenge is already here, the
// login goes out at once; if not, m_loginWaiting leaves it to TakeChallenge. Both sides decide
// under m_challengeMutex, so one of them sends the login and not both.
void MultiUserLink::SendLogin() {
  // The datagram server answers nobody; the login makes the client one of its peers.
  if (UsesDatagrams())
    return SendNetMessage(FormatLogin(m_identity.ownAddress, m_identity.ownHostName));
  std::string challenge;
  {
    std::lock_guard<std::mutex> lock(m_challengeMutex);
    m_loginWaiting = m_serverChallenge.empty();
    challenge = m_serverChallenge;
  }
  if (!challenge.empty()) SendLoginWithProof(challenge);
}

void MultiUserLink::ForgetChallenge() {
  std::lock_guard<std::mutex> lock(m_challengeMutex);
  m_serverChallenge.clear();
  m_loginWaiting = false;
}

void MultiUserLink::TakeChallenge(const std::string& challenge) {
  {
    std::lock_guard<std::mutex> lock(m_challengeMutex);
    m_serverChallenge = challenge;
    // Nobody has asked to log in yet: the challenge stays stored for SendLogin.
    if (!m_loginWaiting) return;
    m_loginWaiting = false;
  }
  SendLoginWithProof(challenge);
}

// The proof is made from the office key, the challenge and the same address and host name that the
// login names, so these must not differ between the two calls. The key itself is not handed to
// FormatLogin.
void MultiUserLink::SendLoginWithProof(const std::string& challenge) {
  const std::string& address = m_identity.ownAddress;
  const std::string& host = m_identity.ownHostName;
  SendNetMessage(
      FormatLogin(address, host, LoginProof(m_settings.officeKey, challenge, address, host)));
}

// The order matters. Reconnecting ends first, so that no new connection is built meanwhile; the
// message goes out before m_sendingStopped is set, which would drop it; the pause gives it time to
// leave before the socket closes.
void MultiUserLink::Logout() {
  if (!IsClient()) return;
  StopReconnecting();
  const std::string logout = FormatLogout(m_identity.ownAddress, m_identity.ownHostName, OwnClientNumber());
  SendNetMessage(logout);
  QueueLogEntry(NetEventLogCode, logout);
  Pause(m_settings.logoutPauseMs);
  m_sendingStopped = true;
  StopSocket(0);
}

void MultiUserLink::StopSocket(int index) {
  if (index < 0 || index >= kSocketCount) return;
  if (index == m_current.load()) {
    // The listener's thread takes the pool lock to hand on a connection: not held while joining.
    Socket(index).Stop();
    m_current = -1;
  } else {
    // Keeps OnAccepted from adopting a new connection into this socket while it is being stopped.
    std::lock_guard<std::mutex> lock(m_poolMutex);
    Socket(index).Stop();
  }
  // During Shutdown the client's slot is still freed, but its lock release is not relayed.
  DropConnection(index, !m_stopping.load());
}

// While m_stopping is set, OnAccepted adopts nothing, UpdateListening opens no listener and Pause
// ends early. The listener goes before the pool, and without one StopSocket(-1) just returns. The
// flag is cleared at the end so that the link can be started again.
void MultiUserLink::Shutdown() {
  m_stopping = true;
  StopReconnecting();
  StopSocket(m_current.load());
  for (int i = 0; i < kSocketCount; ++i) StopSocket(i);
  m_current = -1;
  m_serverLost = false;
  m_stopping = false;
}

bool MultiUserLink::HasListener() const {
  const int c = m_current.load();
  return c >= 0 && m_sockets[size_t(c)]->IsStarted() && !m_sockets[size_t(c)]->IsConnected();
}

int MultiUserLink::FindFreeSocket() const {
  for (int i = 0; i < kSocketCount; ++i)
    if (!m_sockets[size_t(i)]->IsStarted()) return i;
  return -1;
}

int MultiUserLink::OnNetworkStateChanged(int code, int socketIndex) {
  if (UsesDatagrams()) return 0;
  // StopSocket comes first because it frees a client slot the socket still holds, and
  // UpdateListening counts those slots.
  if (code == 1 || code == 2) StopSocket(socketIndex);
  if (IsServer()) UpdateListening();
  // A client does not turn into a listener when its server has gone: it looks for it again.
  if (IsClient() && code == 2 && socketIndex == 0 && m_serverLost.load()) StartReconnecting();
  return 1;
}

void MultiUserLink::UpdateListening() {
  // Counted in a block of its own: StopSocket below ends in DropConnection, which locks
  // m_tableMutex itself, and one thread must not lock a std::mutex twice.
  int loggedIn = 0;
  {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    loggedIn = LoggedInCount();
  }
  // Every connection is accepted while a client slot is free; with all ten taken an eleventh
  // workstation is refused at once instead of waiting for an answer that cannot come.
  if (loggedIn >= kClientSlots) {
    if (HasListener()) StopSocket(m_current.load());
  } else if (!HasListener() && !m_stopping.load()) {
    StartListening();
  }
}

// The caller holds m_tableMutex. A connection that has not logged in still has -1 and is not
// counted.
int MultiUserLink::LoggedInCount() const {
  int n = 0;
  for (int slot : m_connectionSlot) n += slot >= 0 ? 1 : 0;
  return n;
}

// A stream server counts its listener and the logged-in clients, so a listener with two clients
// gives 3 and a connection still waiting to log in adds nothing. Otherwise every started socket
// counts.
int MultiUserLink::CountConnections() const {
  if (IsServer() && !UsesDatagrams()) {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    return (HasListener() ? 1 : 0) + LoggedInCount();
  }
  int n = 0;
  for (const auto& s : m_sockets) n += s->IsStarted() ? 1 : 0;
  return n;
}

bool MultiUserLink::OnAccepted(CSocketManager& listener, int connection) {
  int index = -1;
  {
    std::lock_guard<std::mutex> lock(m_poolMutex);
    // A link that is stopping or no longer a server finds no index here, and the connection is
    // closed below.
    for (int i = 0; i < kSocketCount && index < 0 && IsServer() && !m_stopping.load(); ++i) {
      CSocketManager& s = Socket(i);
      if (&s == &listener || s.IsStarted()) continue;
      s.SetServer(false);
      s.SetSendLimits(m_settings.sendQueueBytes, m_settings.sendStallMs);
      if (!s.Adopt(connection)) continue;
      // The time the new connection has to log in; once it holds a slot, FollowReadCheck clears or
      // replaces this deadline.
      s.SetDeadline(m_settings.loginLimitMs);
      {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        // Stored before the thread starts, so that even a login read at once meets this
        // connection's challenge and not one left by the socket's former user.
        m_challenges[size_t(i)] = NewChallenge();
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
    std::lock_guard<std::mutex> lock(m_tableMutex);
    challenge = m_challenges[size_t(index)];
  }
  const std::string ask = Encode(FormatChallenge(challenge), 0);
  // A stream that cannot take it is dropped by Send, and the event below finds it closed.
  static_cast<void>(
      Socket(index).Send(reinterpret_cast<const unsigned char*>(ask.data()), ask.size(), -1));
  OnSocketEvent(Socket(index), 0);
  return true;
}

// Frees the client slot of a connection and, if asked, tells the others that its lock is gone. A
// second call finds the slot at -1 and returns, so a broken connection that StopSocket later stops
// as well is announced once.
void MultiUserLink::DropConnection(int connection, bool announce) {
  {
    std::lock_guard<std::mutex> lock(m_readCheckMutex);
    m_readChecks[size_t(connection)].Reset();
  }
  std::string release;
  Marks marks;
  {
    // Held from the table change until the relay is done, so that another holder of this mutex
    // cannot send a later lock change ahead of this one.
    std::lock_guard<std::mutex> order(m_relayOrderMutex);
    {
      std::lock_guard<std::mutex> lock(m_tableMutex);
      const int slot = m_connectionSlot[size_t(connection)];
      if (slot < 0) return;
      // From here on SendNetMessage passes over this connection, and the relay below reaches the
      // other clients only.
      m_connectionSlot[size_t(connection)] = -1;
      ClientSlot& s = m_table.clientSlots[size_t(slot)];
      if (s.lockedDocument != -1) {
        // Built before Clear wipes the address and host name. The client number is the slot plus
        // 2, so slot 3 is announced as client 5.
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

// Three bytes are kept for CR, LF and NUL, and header bytes for an address the caller puts in
// front. The text is converted before the cut because the room is counted in Windows-1252 bytes,
// where "ä" takes one byte and not the two of UTF-8.
std::string MultiUserLink::Encode(const std::string& text, size_t header) const {
  std::string bytes = CutToRoom(Utf8ToCp1252(text), kNetSendBufferSize - header - 3) + "\r\n";
  bytes.push_back('\0');
  return bytes;
}

void MultiUserLink::SendOn(int connection, const std::string& text) {
  if (m_sendingStopped.load() || text.empty() || !HasWindow()) return;
  SendChecked(connection, Encode(text, 0));
}

// Message and read check go out under one lock, so no other SendChecked call can put its bytes
// between them. Sent gives the number of a check that is due now, or 0 for none; a failed send is
// not entered in m_readChecks.
void MultiUserLink::SendChecked(int connection, const std::string& bytes) {
  std::lock_guard<std::mutex> lock(m_readCheckMutex);
  CSocketManager& s = Socket(connection);
  if (s.Send(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), -1) <= 0) return;
  if (const int check = m_readChecks[size_t(connection)].Sent(ReadCheck::Clock::now())) {
    const std::string ask = Encode(FormatReadCheck(check), 0);
    // Unsent, the check goes unanswered and its follow-up below takes the connection away.
    static_cast<void>(s.Send(reinterpret_cast<const unsigned char*>(ask.data()), ask.size(), -1));
  }
  FollowReadCheck(connection);
}

void MultiUserLink::TakeReadCheck(int connection, int serial) {
  std::lock_guard<std::mutex> lock(m_readCheckMutex);
  // An answer can make the next check due at once; 0 means there is nothing more to ask.
  if (const int check = m_readChecks[size_t(connection)].Answered(serial)) {
    const std::string ask = Encode(FormatReadCheck(check), 0);
    // Unsent, the check goes unanswered and its follow-up below takes the connection away.
    static_cast<void>(
        Socket(connection)
            .Send(reinterpret_cast<const unsigned char*>(ask.data()), ask.size(), -1));
  }
  FollowReadCheck(connection);
}

// Sets the connection's deadline by its oldest unanswered read check. The caller holds
// m_readCheckMutex; the table lock is taken inside it, so no caller may already hold m_tableMutex.
void MultiUserLink::FollowReadCheck(int connection) {
  {
    // A connection that has logged out keeps the time its login has.
    std::lock_guard<std::mutex> lock(m_tableMutex);
    if (m_connectionSlot[size_t(connection)] < 0) return;
  }
  CSocketManager& s = Socket(connection);
  const auto oldest = m_readChecks[size_t(connection)].Oldest();
  if (!oldest) {
    // Nothing is open, so an idle client is not cut off; this also ends the login limit set in
    // OnAccepted.
    s.ClearDeadline();
    return;
  }
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(ReadCheck::Clock::now() - *oldest);
  // With a sendStallMs of 30000, a check open for 12000 ms leaves 18000 ms. One open for 40000 ms
  // is capped at 30000 and leaves 0, so the time cannot become negative.
  s.SetDeadline(m_settings.sendStallMs -
                int(std::min<long long>(waited.count(), m_settings.sendStallMs)));
}

void MultiUserLink::SendNetMessage(const std::string& text) {
  if (m_sendingStopped.load() || text.empty()) return;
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
    const int c = m_current.load();
    if (c < 0) return;
    auto to = SocketAddress::Resolve("255.255.255.255", m_settings.port).Bytes();
    // The destination's raw bytes come first, as the address header switched on in StartServer
    // expects.
    send(Socket(c), std::string(reinterpret_cast<const char*>(to.data()), to.size()) + bytes);
  } else if (IsServer()) {
    // Only logged-in clients hear the office; a stream send never waits for its peer.
    std::array<bool, kSocketCount> to{};
    {
      std::lock_guard<std::mutex> lock(m_tableMutex);
      // Only flags are copied under the lock. SendChecked takes m_readCheckMutex and then
      // m_tableMutex, so calling it with the table locked would lock that mutex twice.
      for (int i = 0; i < kSocketCount; ++i) to[size_t(i)] = m_connectionSlot[size_t(i)] >= 0;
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
  // The kind is what stands before the first tab, or the whole text if there is none. It is read
  // before the cleaning, which has to know whether line feeds may stay.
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
    // In any other role the message reaches no handler and at most the log shows it.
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
  // Logout sets m_sendingStopped before it closes socket 0, so a wanted end is not taken for a
  // lost server.
  if (code == 2 && IsClient() && index == 0 && !m_sendingStopped.load()) LoseServer();
  Deliver(false, [code, index](NetWindow& w) { w.OnSocketEvent(code, index); });
}

// Runs the effect on the calling thread if now is set or there is no poster; otherwise the poster
// gets it. A posted effect carries the plain window pointer, so the window must outlive it.
// Callers should hold no lock the window's handler may need.
void MultiUserLink::Deliver(bool now, std::function<void(NetWindow&)> effect) {
  NetWindow* w = m_window;
  if (!w) return;
  if (now || !m_poster) {
    effect(*w);
    return;
  }
  m_poster([w, effect = std::move(effect)] { effect(*w); });
}

bool MultiUserLink::Pause(int ms) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    // Sleeps last 50 ms at most, so a stop is noticed soon: a pause of 120 ms is slept in about
    // three pieces. False tells the caller that the pause was cut short.
    if (m_stopping.load() || CSocketComm::CurrentThreadStopRequested()) return false;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        end - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
  }
  return true;
}

// Gives 0 for no part in the link, 1 for a client with its number, 2 for a server on its own and 3
// for a server with clients. A stream server with its listener and one client counts 2 connections
// and so gives 3.
int MultiUserLink::GetMultiUserRole() const {
  if (!m_identity.multiUserOn) return 0;
  if (OwnClientNumber() > 1) return 1;
  if (m_identity.serverAddress.empty() || m_identity.serverAddress != m_identity.ownAddress) return 0;
  const int n = CountConnections();
  return n > 1 ? 3 : n == 1 ? 2 : 0;
}

int MultiUserLink::OwnClientNumber() const {
  std::lock_guard<std::mutex> lock(m_tableMutex);
  return m_table.ownClientNumber;
}

// The caller holds m_tableMutex; OwnId is the variant that locks. Client number 2 gives holder 0,
// the first slot.
int MultiUserLink::OwnIdLocked() const {
  if (IsServer()) return kServerHolder;
  // Until its login answer a client has no number, and so no lock of its own.
  if (IsClient() && m_table.ownClientNumber >= 2) return m_table.ownClientNumber - 2;
  return kNoRoleHolder;
}

int MultiUserLink::OwnId() const {
  std::lock_guard<std::mutex> lock(m_tableMutex);
  return OwnIdLocked();
}

Announced MultiUserLink::Announcement() const {
  std::lock_guard<std::mutex> lock(m_tableMutex);
  return Self();
}

std::string MultiUserLink::AnnouncedHost() const { return Announcement().host; }
std::string MultiUserLink::AnnouncedAddress() const { return Announcement().address; }

// The caller holds m_tableMutex, as Announcement does. Without a role the fields keep their
// defaults.
Announced MultiUserLink::Self() const {
  Announced a;
  if (IsClient()) {
    a.address = m_table.ownAddress;
    a.host = m_table.ownHostName;
    a.clientNumber = m_table.ownClientNumber;
  } else if (IsServer()) {
    a.address = m_table.serverAddress;
    a.host = m_table.serverHostName;
    a.serverFlag = 1;
  }
  return a;
}

// Returns a copy, so the caller can read it without the lock, but it does not follow later
// changes.
ClientTable MultiUserLink::TableSnapshot() const {
  std::lock_guard<std::mutex> lock(m_tableMutex);
  return m_table;
}

// An index outside the pool and a connection without a login both give -1.
int MultiUserLink::ConnectionSlot(int socketIndex) const {
  std::lock_guard<std::mutex> lock(m_tableMutex);
  return socketIndex >= 0 && socketIndex < kSocketCount ? m_connectionSlot[size_t(socketIndex)] : -1;
}

MultiUserLink& NetLink() {
  static MultiUserLink link(Net());
  return link;
}

namespace {
// Registered during static initialization. The reset stops the sockets first, while the window and
// settings their threads use are still in place, and sets the role before ResetTable, which asks
// IsServer which names to fill in.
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
