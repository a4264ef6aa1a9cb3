#pragma once
// Who is connected to the multi-user server and which document each workstation has locked.
// A workstation holds at most one lock. The table does not lock itself: its owner holds the one
// client-table lock around every use (MultiUserLink).
#include <array>
#include <string>
#include <vector>

namespace kalvo {

// Holder ids: a client's slot index (client number - 2); the server workstation; no role.
constexpr int kServerHolder = -2;
constexpr int kNoRoleHolder = -3;
constexpr int kClientSlots = 10;

struct ClientSlot {
  int slotId = -1;          // -1 free, else the slot's own index
  int lockedDocument = -1;
  int lockHolder = -1;      // the slot id while the client holds a lock
  int reserved = 0;
  std::string address;
  std::string hostName;
  int ownSlot = 0;          // 1 on a client's own slot once its login answer came
  void Clear() { *this = ClientSlot(); }
};

// A lock the overview is to show: the document, who holds it (holder id) and on which host.
struct LockMark {
  int document = -1;
  int holder = -1;
  std::string host;
};

struct ClientTable {
  int ownClientNumber = 0;
  std::string serverHostName, serverAddress, ownHostName, ownAddress;
  std::array<ClientSlot, kClientSlots> clientSlots;
  int serverLock = -1;

  void Reset();
  int FindFreeSlot() const;
  // The slot of this workstation: address and host name both equal; -1 none or empty address.
  int FindSlotByAddress(const std::string& address, const std::string& hostName) const;
  int GetLockedDocument(int holder) const;
  int FindLockHolder(int document) const;
  // The host name of a holder: the server's, or its slot's; empty for no holder.
  std::string HolderHost(int holder) const;
  int ReleaseLock(int holder);
  // One lock change; a client holder outside the ten slots changes nothing.
  void SetLock(int lockDocument, int releaseDocument, int serverFlag, int clientHolder);
  // A lock change from a client this table does not know yet (its list comes about a second
  // after a login) names the slot itself: taken over, so the lock is not lost meanwhile.
  void NoteClient(int clientHolder, const std::string& address, const std::string& host);
  // Every lock in the table, slots in index order and the server's last.
  std::vector<LockMark> AllLocks() const;
  // The client-list lines, one per used slot and the summary line last.
  std::vector<std::string> Serialize() const;
  // Takes over the server's table from a client-list message; the locks it names.
  std::vector<LockMark> ParseClientList(const std::string& message);
};

}  // namespace kalvo
