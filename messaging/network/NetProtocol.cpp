// The two message handlers of the multi-user link: the server's, which acts on every message and
// relays it to all clients, and a client's, which acts on what the server relays.
#include "core/TextHelpers.h"
#include "core/log/LogQueue.h"
#include "messaging/network/MultiUserLink.h"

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
  if (f.size() < 3) return;
  const int kind = ReadKind(f[0]);
  const bool local = connection < 0;
  if (!local && kind == int(NetMessageKind::Login)) return HandleLogin(connection, f);
  if (!local && kind == int(NetMessageKind::Logout)) return HandleLogout(connection, f);
  const int needed = FieldsNeeded(kind, true);
  if (needed == 0 || int(f.size()) < needed) return;

  int origin = -1;
  if (local) {
    const int number = FieldNumber(f, 4);
    origin = FieldNumber(f, 3) == 1 ? kServerHolder : number >= 2 && number <= 11 ? number - 2 : -1;
  } else {
    // A client speaks for the slot its connection logged in to, whatever the message claims.
    std::string address, host;
    {
      std::lock_guard<std::mutex> lock(tableMutex_);
      origin = connectionSlot_[size_t(connection)];
      if (origin < 0) return;
      address = table_.clientSlots[size_t(origin)].address;
      host = table_.clientSlots[size_t(origin)].hostName;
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
    case NetMessageKind::LockChange:
      Relay(text);
      ApplyLockChange(f, local);
      break;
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
    std::lock_guard<std::mutex> lock(tableMutex_);
    slot = table_.FindSlotByAddress(address, host);
    known = slot >= 0;
    if (!known) slot = table_.FindFreeSlot();
    if (slot < 0) return;  // all ten slots used: no answer
    ClientSlot& s = table_.clientSlots[size_t(slot)];
    s.slotId = slot;
    s.address = address;
    s.hostName = host;
    // The workstation speaks through this connection from now on, not through an older one.
    for (int& c : connectionSlot_)
      if (c == slot) c = -1;
    connectionSlot_[size_t(connection)] = slot;
  }
  const std::string answer = FormatLoginAnswer(address, host, slot + 1);
  if (known) {
    Relay(answer);
    QueueLogEntry(NetMessageLogCode, "Sende Anmeldeinfo2: " + answer);
    return;
  }
  if (!Pause(settings_.loginPauseMs)) return;
  Relay(answer);
  QueueLogEntry(NetMessageLogCode, "Sende Anmeldeinfo: " + answer);
  if (!Pause(settings_.loginPauseMs)) return;
  std::vector<std::string> lines;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    lines = table_.Serialize();
  }
  for (const std::string& message : PackClientList(lines, kNetSendBufferSize - 3)) Relay(message);
}

void MultiUserLink::HandleLogout(int connection, const std::vector<std::string>& f) {
  if (f.size() < 4) return;
  const int slot = FieldNumber(f, 3) - 2;
  std::string release;
  Marks marks;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    // Only the workstation itself logs out, from its own connection.
    if (slot < 0 || slot >= kClientSlots || connectionSlot_[size_t(connection)] != slot) return;
    ClientSlot& s = table_.clientSlots[size_t(slot)];
    if (s.lockedDocument != -1) {
      release = FormatLockChange({s.address, s.hostName, 0, s.slotId + 2}, -1, s.lockedDocument);
      marks = LockMarks(-1, s.lockedDocument, f[2]);
    }
    s.Clear();
    connectionSlot_[size_t(connection)] = -1;
  }
  if (release.empty()) return;
  Relay(release);
  ApplyMarks(false, std::move(marks));
}

void MultiUserLink::ApplyLockChange(const std::vector<std::string>& f, bool now) {
  const int lockDocument = FieldNumber(f, 5), releaseDocument = FieldNumber(f, 6);
  if (lockDocument == -1 && releaseDocument == -1) return;
  Marks marks;
  {
    std::lock_guard<std::mutex> lock(tableMutex_);
    if (IsClient() && FieldNumber(f, 3) != 1) table_.NoteClient(FieldNumber(f, 4) - 2, f[1], f[2]);
    table_.SetLock(lockDocument, releaseDocument, FieldNumber(f, 3), FieldNumber(f, 4) - 2);
    marks = LockMarks(lockDocument, releaseDocument, f[2]);
  }
  ApplyMarks(now, std::move(marks));
}

bool MultiUserLink::IsOwnWorkstation(const std::string& address, const std::string& host) const {
  const Announced self = Announcement();
  return address == self.address && host == self.host;
}

void MultiUserLink::ClientHandleMessage(const std::string& text) {
  const std::vector<std::string> f = SplitText(text, "\t");
  if (f.size() < 4) return;
  const int kind = ReadKind(f[0]);
  const int needed = FieldsNeeded(kind, false);
  if (needed == 0 || int(f.size()) < needed) return;
  switch (NetMessageKind(kind)) {
    case NetMessageKind::LoginAnswer: {
      const int number = FieldNumber(f, 3);
      if (number < 1 || number > kClientSlots) return;
      {
        std::lock_guard<std::mutex> lock(tableMutex_);
        // Every client sees every answer: this one is ours only when it names us exactly.
        if (f[1] != table_.ownAddress || f[2] != table_.ownHostName) return;
        table_.ownClientNumber = number + 1;
        ClientSlot& s = table_.clientSlots[size_t(number - 1)];
        s.slotId = number - 1;
        s.address = table_.ownAddress;
        s.hostName = table_.ownHostName;
        s.ownSlot = 1;
      }
      Deliver(false, [](NetWindow& w) { w.UpdateTitle(); });
      QueueLogEntry(NetEventLogCode, "Anm. ClientNr.:" + std::to_string(number + 1) + " Kommando: 3 IP: " +
                                         f[1] + " Name: " + f[2]);
      break;
    }
    case NetMessageKind::DocumentStatus:
    case NetMessageKind::DocumentText:
      if (!IsOwnWorkstation(f[1], f[2]))
        Deliver(false, [text](NetWindow& w) { w.InsertOverviewRowFromRecord(text); });
      break;
    case NetMessageKind::DocumentsDeleted: {
      const int id = FieldNumber(f, 5);
      Deliver(false, [id](NetWindow& w) { w.MarkDocumentDeleted(id); });
      break;
    }
    case NetMessageKind::LockChange:
      ApplyLockChange(f, false);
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
        std::lock_guard<std::mutex> lock(tableMutex_);
        for (const LockMark& m : table_.ParseClientList(text)) {
          Marks one = LockMarks(m.document, -1, m.host);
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
