#include <gtest/gtest.h>

#include "messaging/network/ClientTable.h"

using namespace kalvo;

namespace {

ClientTable TwoClients() {
  ClientTable t;
  t.clientSlots[0] = {0, -1, -1, 0, "192.168.1.50", "buero50", 0};
  t.clientSlots[1] = {1, -1, -1, 0, "192.168.1.5", "buero5", 0};
  t.serverHostName = "srv";
  t.serverAddress = "192.168.1.1";
  return t;
}

TEST(ClientTable, SlotsAreFoundByExactAddressAndHostName) {
  const ClientTable t = TwoClients();
  struct Case {
    const char* address;
    const char* host;
    int slot;
  } cases[] = {
      {"192.168.1.5", "buero5", 1},  {"192.168.1.50", "buero50", 0}, {"192.168.1.5", "buero50", -1},
      {"192.168.1.", "buero5", -1},  {"", "", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(t.FindSlotByAddress(c.address, c.host), c.slot) << c.address << " " << c.host;
  EXPECT_EQ(t.FindFreeSlot(), 2);
}

TEST(ClientTable, LockChangesByHolder) {
  ClientTable t = TwoClients();
  t.SetLock(7, -1, 0, 1);
  t.SetLock(9, -1, 1, 0);  // the server flag wins over the client id
  EXPECT_EQ(t.GetLockedDocument(1), 7);
  EXPECT_EQ(t.GetLockedDocument(kServerHolder), 9);
  EXPECT_EQ(t.FindLockHolder(7), 1);
  EXPECT_EQ(t.FindLockHolder(9), kServerHolder);
  t.SetLock(9, -1, 0, 0);
  EXPECT_EQ(t.FindLockHolder(9), kServerHolder) << "the server's lock wins on the same document";

  // Holders from the wire outside the ten slots: client numbers 1, 0, 12 and free slots.
  for (int holder : {-1, -3, 10, 5}) {
    ClientTable before = t;
    t.SetLock(11, -1, 0, holder);
    EXPECT_EQ(t.FindLockHolder(11), -1) << holder;
    EXPECT_EQ(t.ReleaseLock(holder), -1) << holder;
  }
  // Only the holder is looked at on a release, not the released number.
  t.SetLock(-1, 12345, 0, 1);
  EXPECT_EQ(t.GetLockedDocument(1), -1);
  EXPECT_EQ(t.ReleaseLock(kServerHolder), 9);
  EXPECT_EQ(t.serverLock, -1);
}

// A client learns the table about a second after its login; a lock change before that names its
// holder, who is taken over so the lock is refused meanwhile.
TEST(ClientTable, ALockChangeBeforeTheClientListKeepsItsHolder) {
  ClientTable t;
  t.SetLock(7, -1, 0, 4);
  EXPECT_EQ(t.FindLockHolder(7), -1) << "an unknown holder alone takes nothing";
  t.NoteClient(4, "192.168.1.9", "platzA");
  t.SetLock(7, -1, 0, 4);
  EXPECT_EQ(t.FindLockHolder(7), 4);
  ASSERT_EQ(t.AllLocks().size(), 1u);
  EXPECT_EQ(t.AllLocks()[0].host, "platzA");
  // A known slot stays as it is; numbers outside the ten slots take nothing.
  ClientTable known = TwoClients();
  known.NoteClient(1, "10.0.0.1", "fremd");
  EXPECT_EQ(known.clientSlots[1].hostName, "buero5");
  for (int holder : {-1, -3, 10}) {
    ClientTable u;
    u.NoteClient(holder, "10.0.0.1", "x");
    u.SetLock(3, -1, 0, holder);
    EXPECT_EQ(u.FindLockHolder(3), -1) << holder;
  }
}

TEST(ClientTable, ClientListRoundTrip) {
  ClientTable t = TwoClients();
  t.SetLock(7, -1, 0, 1);
  t.serverLock = 3;
  const std::vector<std::string> lines = t.Serialize();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "10\t0\t0\t-1\t-1\t0\t192.168.1.50\tbuero50\t0");
  EXPECT_EQ(lines[1], "10\t1\t1\t7\t1\t0\t192.168.1.5\tbuero5\t0");
  EXPECT_EQ(lines[2], "10\t-2\t-2\t3\t-2\t0\t192.168.1.1\tsrv\t0");

  std::string message;
  for (const auto& l : lines) message += l + "\n";
  ClientTable other;
  const std::vector<LockMark> marks = other.ParseClientList(message);
  EXPECT_EQ(other.Serialize(), lines);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].document, 7);
  EXPECT_EQ(marks[0].host, "buero5");
  EXPECT_EQ(marks[1].document, 3);
  EXPECT_EQ(marks[1].holder, kServerHolder);
}

TEST(ClientTable, ClientListLinesFromTheWireAreChecked) {
  struct Case {
    const char* line;
    int slot;          // slot to look at
    int slotId;        // its id afterwards
    int locked;
    size_t marks;
  } cases[] = {
      {"10\t3\t3\t8\t3\t0\t10.0.0.3\tc3\t0", 3, 3, 8, 1},
      {"10\t3\t3\t8\t3\t0\t10.0.0.3", 3, 3, 8, 0},     // short: taken up to its end, no mark
      {"10\t12\t12\t8\t12\t0\ta\tb\t0", 9, -1, -1, 0}, // slot index beyond the table
      {"10\t-5\t-5\t8\t-5\t0\ta\tb\t0", 0, -1, -1, 0},
      {"10\t4\t6\t8\t6\t0\ta\tb\t0", 4, -1, -1, 0},    // a slot id that is not its index
      {"10\t4\t4", 4, -1, -1, 0},                      // three fields: skipped
  };
  for (const Case& c : cases) {
    ClientTable t;
    const auto marks = t.ParseClientList(std::string(c.line) + "\n");
    EXPECT_EQ(t.clientSlots[size_t(c.slot)].slotId, c.slotId) << c.line;
    EXPECT_EQ(t.clientSlots[size_t(c.slot)].lockedDocument, c.locked) << c.line;
    EXPECT_EQ(marks.size(), c.marks) << c.line;
  }
  ClientTable t;
  EXPECT_TRUE(t.ParseClientList("10\t3\t3\t8\t3\t0\ta\tb\t0").empty()) << "one line without its line end";
  EXPECT_EQ(t.clientSlots[3].slotId, -1);
}

}  // namespace
