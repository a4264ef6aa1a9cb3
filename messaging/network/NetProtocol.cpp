// The two message handlers of the multi-user link: the server's, which acts on every message and
// relays it to all clients, and a client's, which acts on what the server relays.
#include "core/TextHelpers.h"
#include "core/log/LogQueue.h"
#include "messaging/network/MultiUserLink.h"
#include "messaging/network/OfficeKey.h"

namespace kalvo {
namespace {

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) text += (i ? "\t" : "") + fields[i];
  return text;
}

}  // namespace

void MultiUserLink::ServerHandleMessage(const std::string& text) { ServerHandle(text, -1); }

void MultiUserLink::ServerHandle(std::string text, int connection) {
  std::vector<std::string> f = SplitText(text, "\t");
  const int kind = f.empty() ? -1 : ReadKind(f[0]);
  const bool local = connection < 0;
  if (!local && kind == int(NetMessageKind::ReadCheck) && f.size() >= 2)
    return TakeReadCheck(connection, FieldNumber(f, 1));
  if (f.size() < 3) return;
  if (!local && kind == int(NetMessageKind::Login)) return HandleLogin(connection, f);
  if (!local && kind == int(NetMessageKind::Logout)) return HandleLogout(connection, f);
  const int needed = FieldsNeeded(kind, true);
  if (needed == 0 || int(f.size()) < needed) return;

  int origin = -1;
  if (local) {
    origin = FieldNumber(f, 3) == 1 ? kServerHolder : ClientHolderOf(FieldNumber(f, 4));
  } else {
    // A client speaks for the slot its connection logged in to, whatever the message claims.
    std::string address, host;
    {
      std::lock_guard<std::mutex> lock(m_tableMutex);
      origin = m_connectionSlot[size_t(connection)];
      if (origin < 0) return;
      address = m_table.clientSlots[size_t(origin)].address;
      host = m_table.clientSlots[size_t(origin)].hostName;
    }
    f[1] = address;
    f[2] = host;
    if (kind != int(NetMessageKind::TextMessage)) {
      f[3] = "0";
      f[4] = std::to_string(origin + 2);
    }
    text = JoinFields(f);
  }

  switch (NetMessageKind(kind)) {
    case NetMessageKind::DocumentStatus:
      Relay(text);
      if (IsServer() && origin != kServerHolder)
        Deliver(local, [text](NetWindow& w) { w.InsertOverviewRowFromRecord(text); });
      break;
    case NetMessageKind::DocumentText:
      Relay(text);
      if (origin != kServerHolder) Deliver(local, [text](NetWindow& w) { w.InsertOverviewRowFromRecord(text); });
      break;
    case NetMessageKind::DocumentsDeleted: {
      Relay(text);
      const int id = FieldNumber(f, 5);
      Deliver(local, [id](NetWindow& w) { w.MarkDocumentDeleted(id); });
      break;
    }
    case NetMessageKind::LockChange: {
      if (!local) {
        PeerLockChange change;
        {
          std::lock_guard<std::mutex> order(m_relayOrderMutex);
          change = TakePeerLockChange(origin, FieldNumber(f, 5), FieldNumber(f, 6));
          for (const std::string& m : change.relay) Relay(m);
        }
        for (const std::string& m : change.corrections) SendOn(connection, m);
        ApplyMarks(false, std::move(change.marks));
        break;
      }
      Marks marks;
      {
        std::lock_guard<std::mutex> order(m_relayOrderMutex);
        marks = TakeLockChange(f);
        Relay(text);
      }
      ApplyMarks(local, std::move(marks));
      break;
    }
    case NetMessageKind::TextMessage: {
      const std::string shown = "Mitteilung von " + f[2] + ": '" + f[3] + "'";
      Deliver(local, [shown](NetWindow& w) { w.ShowStatus(shown, NetMessageLogCode); });
      Relay(FormatTextMessage(f[1], f[2], f[3]));
      break;
    }
    default:
      break;
  }
}

void MultiUserLink::HandleLogin(int connection, const std::vector<std::string>& f) {
  const std::string& address = f[1];
  const std::string& host = f[2];
  int slot = -1;
  bool known = false;
  {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    // A slot belongs to its connection: a second workstation with the same address and host
    // name (a terminal server) gets a slot of its own, and no login takes an open one's.
    slot = m_connectionSlot[size_t(connection)];
    known = slot >= 0;
    // Only who holds the office's key logs in: the proof answers this connection's challenge.
    // A connection that has proved it may log in again under another name.
    const std::string& challenge = m_challenges[size_t(connection)];
    if (!known && (m_settings.officeKey.empty() || challenge.empty() || f.size() < 4 ||
                   !SameProof(f[3], LoginProof(m_settings.officeKey, challenge, address, host))))
      return;
    if (!known) slot = m_table.FindFreeSlot();
    if (slot < 0) return;  // all ten slots used: no answer, and the connection's time runs out
    ClientSlot& s = m_table.clientSlots[size_t(slot)];
    s.slotId = slot;
    s.address = address;
    s.hostName = host;
    m_connectionSlot[size_t(connection)] = slot;
  }
  Socket(connection).ClearDeadline();
  Deliver(false, [connection](NetWindow& w) { w.OnSocketEvent(0, connection); });
  // The answer goes to the workstation that logged in: the others could not tell it from
  // their own when they share its address and host name.
  const std::string answer = FormatLoginAnswer(address, host, slot + 1);
  if (known) {
    SendOn(connection, answer);
    QueueLogEntry(NetMessageLogCode, "Sende Anmeldeinfo2: " + answer);
    return;
  }
  if (!Pause(m_settings.loginPauseMs)) return;
  SendOn(connection, answer);
  QueueLogEntry(NetMessageLogCode, "Sende Anmeldeinfo: " + answer);
  if (!Pause(m_settings.loginPauseMs)) return;
  // Built and queued in one piece: a lock change that is not in the list goes out after it.
  std::lock_guard<std::mutex> order(m_relayOrderMutex);
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    lines = m_table.Serialize();
  }
  if (m_settings.clientListBuilt) m_settings.clientListBuilt();
  for (const std::string& message : PackClientList(lines, kNetSendBufferSize - 3)) Relay(message);
}

void MultiUserLink::HandleLogout(int connection, const std::vector<std::string>& f) {
  if (f.size() < 4) return;
  const int slot = ClientHolderOf(FieldNumber(f, 3));
  {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    // Only the workstation itself logs out, from its own connection.
    if (slot < 0 || m_connectionSlot[size_t(connection)] != slot) return;
  }
  DropConnection(connection, true);
  // Still connected without a slot: it logs in again soon or goes.
  Socket(connection).SetDeadline(m_settings.loginLimitMs);
  Deliver(false, [connection](NetWindow& w) { w.OnSocketEvent(0, connection); });
}

MultiUserLink::Marks MultiUserLink::TakeLockChange(const std::vector<std::string>& f) {
  const int lockDocument = FieldNumber(f, 5), releaseDocument = FieldNumber(f, 6);
  if (lockDocument == -1 && releaseDocument == -1) return {};
  std::lock_guard<std::mutex> lock(m_tableMutex);
  const int serverFlag = FieldNumber(f, 3);
  const int holder = serverFlag == 1 ? kServerHolder : ClientHolderOf(FieldNumber(f, 4));
  if (IsClient() && serverFlag != 1) m_table.NoteClient(holder, f[1], f[2]);
  m_table.SetLock(lockDocument, releaseDocument, serverFlag, holder);
  // The marks show who holds the documents now, not what the message said; a lock of the
  // message's holder by the name the server gave it.
  Marks marks;
  for (int document : {releaseDocument, lockDocument}) {
    if (document == -1) continue;
    if (m_table.FindLockHolder(document) == holder)
      marks.push_back(LockMarks(document, -1, holder, f[2]).front());
    else
      marks.push_back(MarkOf(document));
  }
  return marks;
}

MultiUserLink::PeerLockChange MultiUserLink::TakePeerLockChange(int slot, int lockDocument,
                                                                int releaseDocument) {
  PeerLockChange out;
  std::lock_guard<std::mutex> lock(m_tableMutex);
  const Announced peer = HolderAnnouncement(slot);
  std::vector<int> touched, wrong;
  auto release = [&](int document) {
    m_table.ReleaseLock(slot);
    out.relay.push_back(FormatLockChange(peer, -1, document));
    touched.push_back(document);
  };
  const int held = m_table.GetLockedDocument(slot);
  if (releaseDocument != -1) {
    if (held == releaseDocument)
      release(releaseDocument);
    else
      wrong.push_back(releaseDocument);
  }
  if (lockDocument != -1) {
    const int holder = m_table.FindLockHolder(lockDocument);
    if (holder != -1 && holder != slot) {
      // Refused: the peer, which may have marked it as its own, hears that it is not.
      out.corrections.push_back(FormatLockChange(peer, -1, lockDocument));
      wrong.push_back(lockDocument);
    } else {
      // One lock each: one held before goes first, announced like any release.
      if (const int before = m_table.GetLockedDocument(slot);
          before != -1 && before != lockDocument)
        release(before);
      m_table.SetLock(lockDocument, -1, 0, slot);
      out.relay.push_back(FormatLockChange(peer, lockDocument, -1));
      touched.push_back(lockDocument);
    }
  }
  for (int document : wrong)
    if (const int holder = m_table.FindLockHolder(document); holder != -1)
      out.corrections.push_back(FormatLockChange(HolderAnnouncement(holder), document, -1));
  for (int document : touched) out.marks.push_back(MarkOf(document));
  return out;
}

std::pair<int, std::string> MultiUserLink::MarkOf(int document) const {
  const int holder = m_table.FindLockHolder(document);
  if (holder == -1) return {document, std::to_string(document)};
  return LockMarks(document, -1, holder, m_table.HolderHost(holder)).front();
}

Announced MultiUserLink::HolderAnnouncement(int holder) const {
  if (holder == kServerHolder) return {m_table.serverAddress, m_table.serverHostName, 1, 0};
  const ClientSlot& s = m_table.clientSlots[size_t(holder)];
  return {s.address, s.hostName, 0, holder + 2};
}

bool MultiUserLink::IsOwnWorkstation(const std::string& address, const std::string& host) const {
  const Announced self = Announcement();
  return address == self.address && host == self.host;
}

void MultiUserLink::ClientHandleMessage(const std::string& text) {
  const std::vector<std::string> f = SplitText(text, "\t");
  const int kind = f.empty() ? -1 : ReadKind(f[0]);
  // Read as soon as it came: the server hears so.
  if (kind == int(NetMessageKind::ReadCheck) && f.size() >= 2)
    return SendNetMessage(FormatReadCheck(FieldNumber(f, 1)));
  if (kind == int(NetMessageKind::Challenge) && f.size() >= 2) return TakeChallenge(f[1]);
  if (f.size() < 4) return;
  const int needed = FieldsNeeded(kind, false);
  if (needed == 0 || int(f.size()) < needed) return;
  switch (NetMessageKind(kind)) {
    case NetMessageKind::LoginAnswer: {
      const int number = FieldNumber(f, 3);
      if (number < 1 || number > kClientSlots) return;
      {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        // Every client sees every answer: this one is ours only when it names us exactly.
        if (f[1] != m_table.ownAddress || f[2] != m_table.ownHostName) return;
        m_table.ownClientNumber = number + 1;
        ClientSlot& s = m_table.clientSlots[size_t(number - 1)];
        s.slotId = number - 1;
        s.address = m_table.ownAddress;
        s.hostName = m_table.ownHostName;
        s.ownSlot = 1;
      }
      // Back with a server after a break: the overview shows what was saved meanwhile.
      if (m_serverLost.exchange(false))
        Deliver(false, [](NetWindow& w) { w.ServerConnectionChanged(true); });
      else
        Deliver(false, [](NetWindow& w) { w.UpdateTitle(); });
      QueueLogEntry(NetEventLogCode, "Anm. ClientNr.:" + std::to_string(number + 1) + " Kommando: 3 IP: " +
                                         f[1] + " Name: " + f[2]);
      break;
    }
    case NetMessageKind::DocumentStatus:
    case NetMessageKind::DocumentText: {
      // Known as its own by the number the server gave, where it has one: a twin on the same
      // terminal server has the same address and host name.
      const int origin = FieldNumber(f, 3) == 1 ? kServerHolder : ClientHolderOf(FieldNumber(f, 4));
      const int own = OwnId();
      const bool mine = own != kNoRoleHolder ? origin == own : IsOwnWorkstation(f[1], f[2]);
      if (!mine)
        Deliver(false, [text](NetWindow& w) { w.InsertOverviewRowFromRecord(text); });
      break;
    }
    case NetMessageKind::DocumentsDeleted: {
      const int id = FieldNumber(f, 5);
      Deliver(false, [id](NetWindow& w) { w.MarkDocumentDeleted(id); });
      break;
    }
    case NetMessageKind::LockChange:
      ApplyMarks(false, TakeLockChange(f));
      break;
    case NetMessageKind::TextMessage: {
      if (IsOwnWorkstation(f[1], f[2])) return;  // the user's own message coming back
      const std::string shown = "Mitteilung von " + f[2] + ": '" + f[3] + "'";
      QueueLogEntry(NetEventLogCode, shown);
      Deliver(false, [shown](NetWindow& w) { w.ShowTextMessage(shown); });
      break;
    }
    case NetMessageKind::ClientList: {
      Marks marks;
      {
        std::lock_guard<std::mutex> lock(m_tableMutex);
        for (const LockMark& m : m_table.ParseClientList(text)) {
          Marks one = LockMarks(m.document, -1, m.holder, m.host);
          marks.insert(marks.end(), one.begin(), one.end());
        }
      }
      ApplyMarks(false, std::move(marks));
      break;
    }
    default:
      break;
  }
}

}  // namespace kalvo
