/*
 * Keeps the client slots and the document that each client or the server has locked, with -1 for a
 * free slot or no lock. NoteClient and SetLock fill the table, ReleaseLock clears a lock, and
 * Serialize writes lines that ParseClientList can read into a table elsewhere. A used slot carries
 * its own index as slotId, which lets HolderHost take a holder number as an index. Nothing here
 * locks a mutex, so callers on several threads must take turns.
 */
#include "messaging/network/ClientTable.h"

#include <cstdlib>

#include "core/TextHelpers.h"
#include "messaging/network/NetMessages.h"

namespace kalvo {
namespace {

bool IsClientHolder(int holder) { return holder >= 0 && holder < kClientSlots; }

int Number(const std::string& field) { return ReadNetNumber(field); }

}  // namespace

void ClientTable::Reset() { *this = ClientTable(); }

int ClientTable::FindFreeSlot() const {
  for (int i = 0; i < kClientSlots; ++i)
    if (clientSlots[size_t(i)].slotId == -1) return i;
  return -1;
}

// Address and host name must both match; an empty address finds nothing, not even a slot without
// one.
int ClientTable::FindSlotByAddress(const std::string& address, const std::string& hostName) const {
  if (address.empty()) return -1;
  for (int i = 0; i < kClientSlots; ++i) {
    const ClientSlot& s = clientSlots[size_t(i)];
    if (s.slotId != -1 && s.address == address && s.hostName == hostName) return i;
  }
  return -1;
}

int ClientTable::GetLockedDocument(int holder) const {
  if (holder == kServerHolder) return serverLock;
  if (!IsClientHolder(holder)) return -1;
  for (const ClientSlot& s : clientSlots)
    if (s.slotId == holder && s.lockHolder == holder) return s.lockedDocument;
  return -1;
}

int ClientTable::FindLockHolder(int document) const {
  // Without this test, a search for -1 would match the server or a client that has nothing locked.
  if (document == -1) return -1;
  // The server's lock wins over a client's on the same document.
  if (serverLock == document) return kServerHolder;
  for (const ClientSlot& s : clientSlots)
    if (s.slotId != -1 && s.lockedDocument == document) return s.lockHolder;
  return -1;
}

std::string ClientTable::HolderHost(int holder) const {
  if (holder == kServerHolder) return serverHostName;
  return IsClientHolder(holder) ? clientSlots[size_t(holder)].hostName : std::string();
}

// Returns the document that was locked, or -1 if there was none. The client keeps its slot; only
// the lock goes.
int ClientTable::ReleaseLock(int holder) {
  if (holder == kServerHolder) {
    int former = serverLock;
    serverLock = -1;
    return former;
  }
  if (!IsClientHolder(holder)) return -1;
  for (ClientSlot& s : clientSlots) {
    if (s.slotId == holder && s.lockHolder == holder) {
      int former = s.lockedDocument;
      s.lockedDocument = -1;
      s.lockHolder = -1;
      return former;
    }
  }
  return -1;
}

void ClientTable::NoteClient(int holder, const std::string& address, const std::string& host) {
  if (!IsClientHolder(holder)) return;
  ClientSlot& s = clientSlots[size_t(holder)];
  // A slot in use keeps its address, host name and lock; a repeated call changes nothing.
  if (s.slotId != -1) return;
  s.slotId = holder;
  s.address = address;
  s.hostName = host;
}

void ClientTable::SetLock(int lockDocument, int releaseDocument, int serverFlag, int clientHolder) {
  const int holder = serverFlag == 1 ? kServerHolder : clientHolder;
  // Any value but -1 releases the holder's lock, whichever document it names, and lockDocument is
  // then ignored. SetLock(7, -1, 0, 3) locks document 7 for client 3; SetLock(7, 7, 0, 3) releases
  // it.
  if (releaseDocument != -1) {
    ReleaseLock(holder);
    return;
  }
  if (holder == kServerHolder) {
    serverLock = lockDocument;
    return;
  }
  if (!IsClientHolder(holder)) return;
  // A client without a slot gets no lock, so NoteClient has to come first.
  for (ClientSlot& s : clientSlots) {
    if (s.slotId == holder) {
      s.lockedDocument = lockDocument;
      s.lockHolder = holder;
      return;
    }
  }
}

std::vector<LockMark> ClientTable::AllLocks() const {
  std::vector<LockMark> marks;
  for (const ClientSlot& s : clientSlots)
    if (s.slotId != -1 && s.lockedDocument != -1) marks.push_back({s.lockedDocument, s.lockHolder, s.hostName});
  if (serverLock != -1) marks.push_back({serverLock, kServerHolder, serverHostName});
  return marks;
}

std::vector<std::string> ClientTable::Serialize() const {
  std::vector<std::string> lines;
  auto line = [](int index, int id, int locked, int holder, int reserved, const std::string& address,
                 const std::string& host, int own) {
    // Client 2 with document 7 locked starts with the fields 10, 2, 2, 7, 2. ParseClientList reads
    // them by position, so the order must change in both places together.
    return "10\t" + std::to_string(index) + "\t" + std::to_string(id) + "\t" + std::to_string(locked) +
           "\t" + std::to_string(holder) + "\t" + std::to_string(reserved) + "\t" + address + "\t" +
           host + "\t" + std::to_string(own);
  };
  for (int i = 0; i < kClientSlots; ++i) {
    const ClientSlot& s = clientSlots[size_t(i)];
    if (s.slotId != -1)
      lines.push_back(line(i, s.slotId, s.lockedDocument, s.lockHolder, s.reserved, s.address, s.hostName, s.ownSlot));
  }
  // The server's line comes last and is written even when no client is present; index -2 marks it
  // for the reader.
  lines.push_back(line(-2, -2, serverLock, -2, 0, serverAddress, serverHostName, 0));
  return lines;
}

std::vector<LockMark> ClientTable::ParseClientList(const std::string& message) {
  std::vector<LockMark> marks;
  std::vector<std::string> lines = SplitText(message, "\n");
  if (lines.size() < 2) return marks;
  // Slots without a line in the message keep what they hold, so an exact copy needs Reset first.
  for (const std::string& line : lines) {
    std::vector<std::string> f = SplitText(line, "\t");
    if (f.size() <= 3) continue;
    const int index = Number(f[1]);
    if (index == -2) {
      serverLock = Number(f[3]);
      if (f.size() > 6) serverAddress = f[6];
      if (f.size() > 7) serverHostName = f[7];
      if (serverLock != -1 && f.size() > 7) marks.push_back({serverLock, kServerHolder, serverHostName});
      continue;
    }
    if (index < 0 || index >= kClientSlots) continue;
    // A short line keeps what came before its first missing field and marks nothing.
    ClientSlot& s = clientSlots[size_t(index)];
    // Fields 2 to 5, in the order Serialize writes them.
    int* numbers[] = {&s.slotId, &s.lockedDocument, &s.lockHolder, &s.reserved};
    size_t k = 2;
    for (int* n : numbers) {
      if (k >= f.size()) break;
      *n = Number(f[k++]);
    }
    // A slot id other than its index would make the slot unreachable: the line frees it.
    if (s.slotId != index) {
      s.Clear();
      continue;
    }
    if (f.size() > 6) s.address = f[6];
    if (f.size() > 7) s.hostName = f[7];
    if (f.size() > 8) {
      s.ownSlot = Number(f[8]);
      if (s.lockedDocument != -1) marks.push_back({s.lockedDocument, s.lockHolder, s.hostName});
    }
  }
  return marks;
}

}  // namespace kalvo

