#pragma once
// The multi-user link of one workstation: its role, the ten socket objects, the client table
// under the one client-table lock, the sending rule and the protocol handlers, the document locks
// and notices. Handlers run on the receive threads; every effect on the main window is handed to
// its thread through the poster, in arrival order.
#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/Outcome.h"
#include "messaging/WorkstationIdentity.h"
#include "messaging/network/CSocketManager.h"
#include "messaging/network/ClientTable.h"
#include "messaging/network/NetMessages.h"
#include "messaging/network/NetWindow.h"
#include "messaging/network/ReadCheck.h"

namespace kalvo {

struct NetLinkSettings {
  int protocol = 0;           // SERVERPROTOKOLL: 0 TCP, any other value UDP
  std::string port = "2000";  // SERVERPORT as decimal text
  std::string listenAddress;  // where the server listens, "" every local address
  int loginPauseMs = 1000;    // before the login answer and again before the client list
  int logoutPauseMs = 300;    // after a client's logout, before its socket stops
  // A connection to the server that has not logged in by then is closed.
  int loginLimitMs = 5000;
  // What each connection holds for a peer that does not read, and how long it waits for it.
  size_t sendQueueBytes = CSocketComm::kSendQueueLimit;
  int sendStallMs = CSocketComm::kSendStallMs;
  // The office's key (OfficeKey.h): a login is taken only with its proof; empty, none is.
  std::string officeKey;
  // A client that lost its server tries again this often.
  int reconnectIntervalMs = 3000;
  // Where the server is now: the line of kalvo.NET ("address host"); unset: ServerAddress.
  std::function<std::string()> locateServer;
  // For tests: runs on the login's thread once the client list after a login is built, before it
  // goes out.
  std::function<void()> clientListBuilt;
};

// What a client without its server says: once when the connection breaks, and when it is
// asked to lock a document meanwhile.
constexpr const char* kServerLostText =
    "Die Verbindung mit dem Kalvento - Server wurde unterbrochen! Kalvento verbindet sich wieder, "
    "sobald der Server erreichbar ist.";
constexpr const char* kNoServerLockText =
    "Keine Verbindung mit dem Kalvento - Server: das Dokument kann derzeit nicht gesperrt werden!";

// What a lock request got: the document locked before or released (-1 for none, 1 without a
// role), or 0 and why it was refused, for the command to show.
struct [[nodiscard]] LockAnswer {
  int result = -1;
  Outcome refusal;
};

class MultiUserLink : private SocketOwner {
 public:
  // The listening socket, a connection per logged-in client, and room for as many connections
  // that have yet to log in: those do not take the clients' places.
  static constexpr int kPendingConnections = kClientSlots;
  static constexpr int kSocketCount = 1 + kClientSlots + kPendingConnections;
  using Poster = std::function<void(std::function<void()>)>;

  explicit MultiUserLink(NetworkIdentity& identity);
  ~MultiUserLink() override;
  MultiUserLink(const MultiUserLink&) = delete;
  MultiUserLink& operator=(const MultiUserLink&) = delete;

  // Only while no socket runs: the window (null: none) and how calls reach its thread.
  void SetWindow(NetWindow* window, Poster poster);
  void Configure(const NetLinkSettings& settings);
  const NetLinkSettings& Settings() const { return m_settings; }
  NetworkIdentity& Identity() { return m_identity; }
  // NetworkRole (0 single workstation, 1 client, 2 server); set only while no socket runs.
  void SetRole(int role) { m_identity.networkRole = role; }
  int Role() const { return m_identity.networkRole; }
  bool IsServer() const { return Role() == 2; }
  bool IsClient() const { return Role() == 1; }
  bool UsesDatagrams() const { return m_settings.protocol != 0; }

  // --- start and end (user-interface thread) ---
  // Empties the table and gives it the own and the server's address and host name.
  void ResetTable();
  // The socket object as server: listening (TCP) or the one datagram socket (UDP); its thread.
  bool StartServer(int socketIndex);
  // Socket object 0 to the server at the start of ServerAddress; its thread.
  [[nodiscard]] bool ConnectToServer();
  // The login goes once the server's challenge is in, with its proof (over UDP at once).
  void SendLogin();
  // A client's logout, its pause, the end of sending and of its socket.
  void Logout();
  void StopSocket(int index);
  // Every socket object stopped and its thread joined.
  void Shutdown();
  // A server socket object waits for its connection.
  bool HasListener() const;
  int FindFreeSocket() const;  // the first socket object without a thread, -1 none
  bool StartListening() { return StartServer(FindFreeSocket()); }
  // A socket event on the user-interface thread (0 also after a login or logout): an ended
  // socket object is stopped, a TCP server listens while a client slot is free, a client that
  // lost its server looks for it again. 0 in datagram mode (nothing to do), else 1.
  int OnNetworkStateChanged(int code, int socketIndex);
  int CurrentSocket() const { return m_current.load(); }
  // A TCP server: its listening socket and its logged-in clients; otherwise started objects.
  int CountConnections() const;
  // A client whose connection to the server broke, until it has logged in again.
  bool ServerLost() const { return m_serverLost.load(); }
  CSocketManager& Socket(int index) { return *m_sockets[size_t(index)]; }

  // --- messages ---
  void SendNetMessage(const std::string& text);
  // This workstation's own notices and lock changes take the server's road: on the server they
  // are applied and relayed, on a client the relay takes them to the server.
  void ServerHandleMessage(const std::string& text);
  void NotifyDocumentsDeleted(int id);
  void NotifyDocumentText(int id, const std::string& record);
  void NotifyDocumentStatus(int id, const std::string& record, int type);
  void MessageToAllClients(const std::string& text);

  // --- locks (user-interface thread) ---
  // Locks the document, or with -1 releases the own lock (which is never refused).
  LockAnswer LockDocument(int document);
  // The lock command on the selected row: its document and the text of its column 1. Why it
  // was refused, for the command to show: the document is locked elsewhere.
  [[nodiscard]] Outcome ToggleDocumentLock(int document, const std::string& column1);
  // Marks every lock of the table in the window now; how many.
  int ShowAllLocks();

  int GetMultiUserRole() const;  // 0 none, 1 client with its number, 2 server, 3 server with users
  int OwnClientNumber() const;
  int OwnId() const;
  std::string AnnouncedHost() const;     // the host name this workstation announces
  std::string AnnouncedAddress() const;  // and its address
  ClientTable TableSnapshot() const;
  // The client slot a server connection belongs to, -1 none.
  int ConnectionSlot(int socketIndex) const;

 private:
  using Marks = std::vector<std::pair<int, std::string>>;
  void HandleText(CSocketManager& socket, const std::string& text) override;
  void OnSocketEvent(CSocketManager& socket, int code) override;
  // The listening socket hands each connection to a free socket object.
  bool OnAccepted(CSocketManager& listener, int connection) override;
  // A server connection ends: its client's slot and lock go, the others are told.
  void DropConnection(int connection, bool announce);
  // The connection to the server broke: no number, no locks, until the next login answer.
  void LoseServer();
  void UpdateListening();
  void StartReconnecting();
  void StopReconnecting();
  void ReconnectLoop();
  int LoggedInCount() const;  // table lock held
  // The bytes of a message as sent (Windows-1252, cut to the buffer, line end and NUL).
  std::string Encode(const std::string& text, size_t header) const;
  void SendOn(int connection, const std::string& text);
  // Bytes to a logged-in server connection, with the read check that follows them; the
  // connection ends once the peer has left a send unread for the stall time.
  void SendChecked(int connection, const std::string& bytes);
  // A client's answer to a read check.
  void TakeReadCheck(int connection, int serial);
  void FollowReadCheck(int connection);  // m_readCheckMutex held
  void ServerHandle(std::string text, int connection);
  void ClientHandleMessage(const std::string& text);
  void HandleLogin(int connection, const std::vector<std::string>& f);
  // A client's new connection: no challenge yet, no login waiting for one.
  void ForgetChallenge();
  void TakeChallenge(const std::string& challenge);
  void SendLoginWithProof(const std::string& challenge);
  void HandleLogout(int connection, const std::vector<std::string>& f);
  void Relay(const std::string& text);
  // A kind-7 message (fields as received) applied to the table; the overview marks it makes.
  Marks TakeLockChange(const std::vector<std::string>& fields);
  // What a server connection's lock change did: the peer changes only its own lock, and takes
  // none held elsewhere. The changes to relay, the marks, and for the peer the messages that put
  // its view of the documents it named wrongly right.
  struct PeerLockChange {
    std::vector<std::string> relay, corrections;
    Marks marks;
  };
  PeerLockChange TakePeerLockChange(int slot, int lockDocument, int releaseDocument);
  // The mark of a document as the table has it now; table lock held.
  std::pair<int, std::string> MarkOf(int document) const;
  // How a holder's own lock change reads; table lock held.
  Announced HolderAnnouncement(int holder) const;
  // The overview texts of a lock change (CKentoDlg::ShowDocumentLocks); table lock held.
  Marks LockMarks(int lockDocument, int releaseDocument, int holder, const std::string& host) const;
  void ApplyMarks(bool now, Marks marks);
  void Deliver(bool now, std::function<void(NetWindow&)> effect);
  bool Pause(int ms) const;
  Announced Self() const;  // table lock held
  Announced Announcement() const;  // takes the table lock
  int OwnIdLocked() const;
  bool IsOwnWorkstation(const std::string& address, const std::string& host) const;
  bool HasWindow() const { return m_window != nullptr; }

  NetworkIdentity& m_identity;
  NetLinkSettings m_settings;
  NetWindow* m_window = nullptr;
  Poster m_poster;
  std::array<std::unique_ptr<CSocketManager>, kSocketCount> m_sockets;
  std::atomic<int> m_current{-1};
  std::atomic<bool> m_sendingStopped{false};
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_serverLost{false};
  // Starting a socket object on another thread (the listener's, the reconnection's) and stopping
  // one are not interleaved.
  std::mutex m_poolMutex;
  std::thread m_reconnector;
  std::mutex m_reconnectMutex;
  std::condition_variable m_reconnectCv;
  bool m_reconnectStop = false;
  std::atomic<bool> m_reconnecting{false};

  // A server's table change that is relayed, and the client list after a login, are queued on
  // the connections in the order the table took them: a list never arrives after a newer
  // change it does not hold. Taken before the table lock.
  std::mutex m_relayOrderMutex;
  // What each server connection's peer has proved to have read; taken before the table lock.
  std::mutex m_readCheckMutex;
  std::array<ReadCheck, kSocketCount> m_readChecks;
  // The one client-table lock: the table and which slot each server connection speaks for.
  mutable std::mutex m_tableMutex;
  ClientTable m_table;
  std::array<int, kSocketCount> m_connectionSlot{};
  // The challenge each server connection was sent; table lock.
  std::array<std::string, kSocketCount> m_challenges;
  // A client's challenge from its server, and whether its login waits for it.
  std::mutex m_challengeMutex;
  std::string m_serverChallenge;
  bool m_loginWaiting = false;
};

// The link of this program, over Net().
MultiUserLink& NetLink();

}  // namespace kalvo
