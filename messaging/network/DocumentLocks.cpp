// Document locks and notices of this workstation: the lock operations with their overview marks
// and lock-change messages, and the notices of saved, printed and deleted documents.
#include <cstdlib>

#include "core/Outcome.h"
#include "core/TextHelpers.h"
#include "messaging/network/MultiUserLink.h"

namespace kalvo {
namespace {

constexpr const char* kLockedElsewhere = "Dieses Dokument ist von einem anderen Kalvento - Benutzer gesperrt!";

}  // namespace

MultiUserLink::Marks MultiUserLink::LockMarks(int lockDocument, int releaseDocument, int holder,
                                              const std::string& host) const {
  Marks marks;
  if (releaseDocument != -1) marks.emplace_back(releaseDocument, std::to_string(releaseDocument));
  if (lockDocument != -1) {
    // Own by its holder, not by the host name: two workstations of one terminal server share it.
    const int self = OwnIdLocked();
    const bool own = self != kNoRoleHolder && holder == self;
    const std::string number = std::to_string(lockDocument);
    marks.emplace_back(lockDocument, own ? "°°" + number : "°" + host + "°" + number);
  }
  return marks;
}

void MultiUserLink::ApplyMarks(bool now, Marks marks) {
  if (marks.empty()) return;
  Deliver(now, [marks = std::move(marks)](NetWindow& w) {
    for (const auto& [document, text] : marks) w.SetLockMark(document, text);
  });
}

LockAnswer MultiUserLink::LockDocument(int document) {
  if (!IsClient() && !IsServer()) return {1, {}};
  // Without its server a client cannot know who edits what: it changes no stored document.
  if (IsClient() && ServerLost() && document != -1) {
    return {0, Outcome::Failed(FailureKind::Unreachable, kNoServerLockText)};
  }
  std::vector<std::string> messages;
  Marks marks;
  int result = -1;
  bool refused = false;
  {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    const int own = OwnIdLocked();
    const int holder = document == -1 ? -1 : m_table.FindLockHolder(document);
    refused = holder != -1 && holder != own;
    // The own lock goes first, announced like any other change.
    auto releaseOwn = [&] {
      const int mine = m_table.GetLockedDocument(own);
      if (mine == -1) return -1;
      m_table.SetLock(-1, mine, IsServer() ? 1 : 0, m_table.ownClientNumber - 2);
      Marks m = LockMarks(-1, mine, own, Self().host);
      marks.insert(marks.end(), m.begin(), m.end());
      messages.push_back(FormatLockChange(Self(), -1, mine));
      return mine;
    };
    // A client without its number yet holds nothing and takes nothing.
    if (!refused && own != kNoRoleHolder) {
      result = releaseOwn();
      if (document != -1) {
        m_table.SetLock(document, -1, IsServer() ? 1 : 0, m_table.ownClientNumber - 2);
        Marks m = LockMarks(document, -1, own, Self().host);
        marks.insert(marks.end(), m.begin(), m.end());
        messages.push_back(FormatLockChange(Self(), document, -1));
      }
    }
  }
  if (refused) return {0, Outcome::Failed(FailureKind::Locked, kLockedElsewhere)};
  ApplyMarks(true, std::move(marks));
  for (const std::string& m : messages) ServerHandleMessage(m);
  return {result, {}};
}

Outcome MultiUserLink::ToggleDocumentLock(int document, const std::string& column1) {
  if (!IsClient() && !IsServer()) return {};
  // Another workstation's lock is told, as every other command tells it.
  if (document > 0) {
    int holder = -1, own = kNoRoleHolder;
    {
      std::lock_guard<std::mutex> lock(m_tableMutex);
      own = OwnIdLocked();
      holder = m_table.FindLockHolder(document);
    }
    if (own != kNoRoleHolder && holder != -1 && holder != own)
      return Outcome::Failed(FailureKind::Locked, kLockedElsewhere);
  }
  // A row locked elsewhere begins with its holder's mark and reads as no number.
  if (std::atoi(ReplaceAll(column1, "°°", "").c_str()) == 0) return {};
  int lockDocument = -1, releaseDocument = -1;
  Marks marks;
  std::string message;
  {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    const int own = OwnIdLocked();
    if (own == kNoRoleHolder) return {};
    const int holder = m_table.FindLockHolder(document);
    if (holder != -1 && holder != own) return {};
    const int mine = m_table.GetLockedDocument(own);
    if (mine != -1) {
      m_table.ReleaseLock(own);
      releaseDocument = mine;
    } else {
      m_table.SetLock(document, -1, IsServer() ? 1 : 0, m_table.ownClientNumber - 2);
      lockDocument = document;
    }
    marks = LockMarks(lockDocument, releaseDocument, own, Self().host);
    message = FormatLockChange(Self(), lockDocument, releaseDocument);
  }
  ApplyMarks(true, std::move(marks));
  if (IsServer())
    ServerHandleMessage(message);
  else
    Relay(message);
  return {};
}

int MultiUserLink::ShowAllLocks() {
  if ((!IsClient() && !IsServer()) || !HasWindow()) return 0;
  Marks marks;
  {
    std::lock_guard<std::mutex> lock(m_tableMutex);
    for (const LockMark& m : m_table.AllLocks()) {
      Marks one = LockMarks(m.document, -1, m.holder, m.host);
      marks.insert(marks.end(), one.begin(), one.end());
    }
  }
  const int count = int(marks.size());
  ApplyMarks(true, std::move(marks));
  return count;
}

void MultiUserLink::NotifyDocumentsDeleted(int id) {
  if (!IsClient() && !IsServer()) return;
  ServerHandleMessage(FormatDocumentsDeleted(Announcement(), id));
}

void MultiUserLink::NotifyDocumentText(int id, const std::string& record) {
  if ((!IsClient() && !IsServer()) || id == -1) return;
  ServerHandleMessage(FormatDocumentText(Announcement(), id, record));
}

void MultiUserLink::NotifyDocumentStatus(int id, const std::string& record, int type) {
  if ((!IsClient() && !IsServer()) || id == -1) return;
  ServerHandleMessage(FormatDocumentStatus(Announcement(), id, type, record));
}

void MultiUserLink::MessageToAllClients(const std::string& text) {
  if (text.empty()) return;
  SendNetMessage(FormatTextMessage(m_identity.ownAddress, m_identity.ownHostName, text));
}

}  // namespace kalvo
