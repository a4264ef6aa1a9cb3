// The office goes on when a workstation stops reading, never logs in, claims another's name,
// crashes, or lies in its numbers, and when its server ends and comes back: real links and raw
// TCP peers on 127.0.0.1.
#include <gtest/gtest.h>

#include <climits>

#include "network/LinkHarness.h"

using namespace kalvo;
using kalvo::test::RawPeer;
using kalvo::test::WaitUntil;
using kalvo::test::Workstation;

namespace {

class ConnectionFaults : public test::OfficeTest {
 protected:
  void TuneServer(NetLinkSettings& s) override { s.loginLimitMs = 400; }
};

// The server's own messages go out while one client reads nothing: that client is dropped with
// its lock, the others hear on.
TEST_F(ConnectionFaults, AClientThatStopsReadingIsDroppedNotWaitedFor) {
  auto stalled = LoggedIn("stumm", 4096);
  stalled->Send("7\t127.0.0.1\tstumm\t0\t3\t44\t-1");
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.marks[44] == "°stumm°44"; }));
  const std::string text(400, 't');
  int sent = 0;
  // Each call returns at once; a few megabytes fill what the kernel holds for the peer.
  for (; sent < 40000 && SlotOf("stumm") != -1; ++sent) server->link->MessageToAllClients(text);
  ASSERT_EQ(SlotOf("stumm"), -1) << "still served after " << sent << " messages";
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.marks[44] == "44"; })) << "its lock went with it";
  EXPECT_EQ(server->link->TableSnapshot().FindLockHolder(44), -1);
  a->window.boxes.clear();
  server->link->MessageToAllClients("danach");
  ASSERT_TRUE(WaitUntil(all, [&] { return !a->window.boxes.empty() && a->window.boxes.back() == "Mitteilung von srv: 'danach'"; }));
  EXPECT_TRUE(stalled->ClosedWithin(5000));
}

// A peer that reads nothing of a little traffic leaves it with the kernel, not in the queue:
// that counts as not taken, and the peer goes after its time; a reading client stays.
class QuietTraffic : public test::OfficeTest {
 protected:
  void TuneServer(NetLinkSettings& s) override { s.sendStallMs = 500; }
};

TEST_F(QuietTraffic, APeerThatReadsNothingOfLightTrafficIsDropped) {
  auto stalled = LoggedIn("stumm", 1);
  // A few kilobytes: far below the queue's bound, more than the peer's smallest buffer takes.
  const std::string text(300, 't');
  for (int i = 0; i < 30; ++i) server->link->MessageToAllClients(text);
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.boxes.size() == 30u; }));
  EXPECT_TRUE(WaitUntil(all, [&] { return SlotOf("stumm") == -1; })) << "still holds its slot";
  EXPECT_TRUE(stalled->ClosedWithin(5000));
  EXPECT_NE(SlotOf("platzA"), -1) << "the reading client stays";
}

// Logged-in peers that never read, with the kernel's buffers or a small one: a little traffic
// fits into what the kernel takes for them, yet each loses its slot once a send has waited its
// time unread, and a workstation that was refused gets in; the reading client stays.
class SilentPeers : public test::OfficeTest {
 protected:
  void TuneServer(NetLinkSettings& s) override { s.sendStallMs = 1000; }
};

TEST_F(SilentPeers, PeersThatNeverReadGiveTheirSlotsToWorkstations) {
  // All at once, reading (and so answering) until all nine are in; from then on they read nothing.
  std::vector<std::unique_ptr<RawPeer>> silent;
  for (int i = 0; i < 9; ++i) {
    silent.push_back(std::make_unique<RawPeer>(port, i == 8 ? 1 : 0));
    ASSERT_TRUE(silent.back()->SendLogin(i == 8 ? "klein" : "stumm" + std::to_string(i))) << i;
  }
  ASSERT_TRUE(WaitUntil(all, [&] {
    for (auto& peer : silent) peer->Read(0, 0);
    return !server->link->HasListener();
  })) << "ten slots taken";
  Workstation b("platzB", 1, port);
  EXPECT_FALSE(b.link->ConnectToServer()) << "refused while they hold the slots";

  // A few kilobytes of lock changes: far below what the kernel takes for a peer.
  for (int i = 0; i < 20; ++i) EXPECT_NE(a->link->LockDocument(100 + i % 2).result, 0);
  auto slotsHeld = [&] {
    int held = 0;
    for (int i = 0; i < 8; ++i) held += SlotOf("stumm" + std::to_string(i)) != -1 ? 1 : 0;
    return held + (SlotOf("klein") != -1 ? 1 : 0);
  };
  ASSERT_TRUE(WaitUntil(
      all, [&] { return slotsHeld() == 0; }, 20000))
      << slotsHeld() << " still held";
  for (auto& peer : silent) EXPECT_TRUE(peer->ClosedWithin(5000));
  EXPECT_EQ(SlotOf("platzA"), 0) << "the reading client stays";

  ASSERT_TRUE(WaitUntil(all, [&] { return server->link->HasListener(); }));
  all.push_back(&b);
  ASSERT_TRUE(b.Start());
  ASSERT_TRUE(WaitUntil(all, [&] { return b.link->OwnClientNumber() > 1; }));
  EXPECT_EQ(a->link->LockDocument(-1).result, 101);
  ASSERT_TRUE(WaitUntil(all, [&] { return b.window.marks[101] == "101"; }));
  EXPECT_EQ(SlotOf("platzA"), 0);
}

// Connections that never log in are closed after their time and take no client's place; a
// burst of connections at one moment is served whole.
TEST_F(ConnectionFaults, SilentConnectionsTakeNoSlotAndABurstIsServed) {
  std::vector<std::unique_ptr<RawPeer>> silent;
  for (int i = 0; i < 10; ++i) silent.push_back(std::make_unique<RawPeer>(port));
  for (auto& s : silent) ASSERT_TRUE(s->connected);
  std::vector<std::unique_ptr<RawPeer>> burst;
  for (int i = 0; i < 9; ++i) burst.push_back(std::make_unique<RawPeer>(port));
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(burst[size_t(i)]->connected) << i;
    ASSERT_TRUE(burst[size_t(i)]->SendLogin("platz" + std::to_string(i))) << i;
  }
  ASSERT_TRUE(WaitUntil(all, [&] {
    for (int i = 0; i < 9; ++i)
      if (SlotOf("platz" + std::to_string(i)) == -1) return false;
    return true;
  }));
  // The burst reads what it is sent, as workstations do: however long the wait takes on a loaded
  // machine, only the silent ones go.
  for (auto& s : silent) {
    bool closed = false;
    for (int waited = 0; waited < 5000 && !closed; waited += 100) {
      closed = s->ClosedWithin(100);
      for (auto& b : burst) b->Discard();
    }
    EXPECT_TRUE(closed);
  }
  // With the tenth logged in the server stops listening, on its own thread: wait for that.
  EXPECT_TRUE(WaitUntil(all, [&] { return server->link->CountConnections() == 10; }))
      << server->link->CountConnections() << ": nine and A are the users";
  ASSERT_TRUE(WaitUntil(all, [&] { return !server->link->HasListener(); })) << "nobody listens now";
  RawPeer eleventh(port);
  EXPECT_FALSE(eleventh.connected);
  // One goes: its place is free again at once. The burst's logins arrive in any order, so the
  // freed slot is whichever the first of them got.
  const int freed = SlotOf("platz0");
  burst[0].reset();
  ASSERT_TRUE(WaitUntil(all, [&] { return server->link->HasListener(); }));
  auto late = LoggedIn("spaet");
  EXPECT_EQ(SlotOf("spaet"), freed);
}

// A second connection with A's address and host name is a workstation of its own (a terminal
// server); what it says in A's name counts for its own slot only.
TEST_F(ConnectionFaults, ASlotBelongsToItsConnection) {
  EXPECT_EQ(a->link->LockDocument(17).result, -1);
  ASSERT_TRUE(WaitUntil(all, [&] { return server->window.marks[17] == "°platzA°17"; }));
  auto twin = LoggedIn("platzA");
  const ClientTable t = server->link->TableSnapshot();
  EXPECT_EQ(t.clientSlots[0].hostName, "platzA");
  EXPECT_EQ(t.clientSlots[1].hostName, "platzA") << "a slot of its own";
  EXPECT_EQ(server->link->ConnectionSlot(a->link->CurrentSocket()), -1) << "A's link is a client";
  twin->Send("2\t127.0.0.1\tplatzA\t2");  // A's number
  twin->Send("7\t127.0.0.1\tplatzA\t0\t2\t17\t-1");
  bool refused = false;
  ASSERT_TRUE(WaitUntil(all, [&] {
    for (const std::string& m : twin->Read(20))
      refused |= m == "7\t127.0.0.1\tplatzA\t0\t3\t-1\t17\r\n";
    return refused;
  })) << "the twin hears that A's document is not its own";
  EXPECT_EQ(server->link->TableSnapshot().clientSlots[1].lockedDocument, -1)
      << "nor does it get it";
  EXPECT_EQ(server->link->TableSnapshot().clientSlots[0].slotId, 0) << "A was not logged out";
  EXPECT_EQ(server->link->TableSnapshot().FindLockHolder(17), 0) << "A's lock stands";
  // A still speaks through its own connection, and its own lock shows as its own.
  EXPECT_EQ(a->link->LockDocument(18).result, 17);
  ASSERT_TRUE(WaitUntil(all, [&] { return server->window.marks[18] == "°platzA°18"; }));
  EXPECT_EQ(a->window.marks[18], "°°18");

  // Two real links on one terminal server: two numbers, each its own.
  Workstation t1("ts", 1, port), t2("ts", 1, port);
  std::vector<Workstation*> office = {server.get(), a.get(), &t1, &t2};
  ASSERT_TRUE(t1.Start());
  ASSERT_TRUE(t2.Start());
  ASSERT_TRUE(WaitUntil(office, [&] { return t1.link->OwnClientNumber() > 0 && t2.link->OwnClientNumber() > 0; }));
  EXPECT_NE(t1.link->OwnClientNumber(), t2.link->OwnClientNumber());
  EXPECT_EQ(t1.link->LockDocument(30).result, -1);
  ASSERT_TRUE(WaitUntil(office, [&] { return t2.window.marks[30] == "°ts°30"; })) << "the twin's lock is not its own";
  EXPECT_EQ(t2.link->LockDocument(30).result, 0);
}

// A workstation that goes without a logout leaves no slot and no lock behind.
TEST_F(ConnectionFaults, ABrokenConnectionFreesItsSlotAndLock) {
  auto crashing = LoggedIn("absturz");
  crashing->Send("7\t127.0.0.1\tabsturz\t0\t3\t44\t-1");
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.marks[44] == "°absturz°44"; }));
  crashing.reset();
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.marks[44] == "44" && server->window.marks[44] == "44"; }));
  EXPECT_EQ(SlotOf("absturz"), -1);
  EXPECT_EQ(a->link->LockDocument(44).result, -1) << "free for the others";
  ASSERT_TRUE(
      WaitUntil(all, [&] { return server->link->TableSnapshot().FindLockHolder(44) == 0; }));
  // Back again it is a new login, with the client list of now.
  RawPeer back(port);
  ASSERT_TRUE(back.SendLogin("absturz"));
  bool list = false;
  std::vector<std::string> heard;
  ASSERT_TRUE(WaitUntil(all, [&] {
    for (const std::string& m : back.Read(20)) {
      heard.push_back(m);
      list |= m.find("10\t0\t0\t44\t0\t0\t127.0.0.1\tplatzA\t0") != std::string::npos;
    }
    return list;
  })) << ::testing::PrintToString(heard);
}

// Numbers a peer writes are read within their range; texts reach the marks without control
// characters.
TEST_F(ConnectionFaults, OutsideNumbersAndControlCharacters) {
  auto peer = LoggedIn("zahl");
  peer->Send("2\t127.0.0.1\tzahl\t-2147483648");
  peer->Send("2\t127.0.0.1\tzahl\t99999999999999999999");
  peer->Send("7\t127.0.0.1\tzahl\t0\t-2147483648\t-2147483648\t-1");
  a->link->NotifyDocumentsDeleted(3);
  ASSERT_TRUE(WaitUntil(all, [&] { return !a->window.deleted.empty(); }));
  EXPECT_EQ(SlotOf("zahl"), 1) << "no logout of a slot out of range";

  auto evil = LoggedIn("evil");
  evil->Send("1\t127.0.0.1\tev\r\nil");  // a second login renames its slot
  evil->Send("7\t127.0.0.1\tx\t0\t4\t45\t-1");
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.marks.count(45) != 0; }));
  EXPECT_EQ(a->window.marks[45], "°ev  il°45");
}

// The client side of crafted numbers: a lock change from the server in the name of no client.
TEST(ConnectionFaultsClient, ALockChangeWithAnOutsideNumberChangesNothing) {
  const std::string port = test::FreePort();
  CSocketComm fake;
  fake.SetBindAddress("127.0.0.1");
  ASSERT_TRUE(fake.CreateSocket(port, AF_INET, SOCK_STREAM, CSocketComm::kOptionReuseAddress));
  Workstation a("platzA", 1, port);
  std::vector<Workstation*> all = {&a};
  ASSERT_TRUE(a.Start());
  int fd = -1;
  for (int i = 0; i < 100 && fd < 0; ++i) {
    fd = CSocketComm::AcceptConnection(fake.GetSocket());
    if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_GE(fd, 0);
  auto send = [fd](const std::string& text) {
    std::string bytes = text + "\r\n";
    bytes.push_back('\0');
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  };
  send("3\t127.0.0.1\tplatzA\t1");
  send("7\t127.0.0.1\tb\t0\t-2147483648\t44\t-1");
  send("7\t127.0.0.1\tb\t0\t2147483647\t45\t-1");
  send("6\t127.0.0.1\tb\t1\t0\t9");
  ASSERT_TRUE(WaitUntil(all, [&] { return !a.window.deleted.empty(); }));
  const ClientTable t = a.link->TableSnapshot();
  EXPECT_EQ(t.FindLockHolder(44), -1);
  EXPECT_EQ(t.FindLockHolder(45), -1);
  ::close(fd);
}

// The server ends and comes back: the client says so once, holds nothing meanwhile, and logs in
// to the new server by itself.
TEST_F(ConnectionFaults, AClientFindsItsServerAgain) {
  EXPECT_EQ(server->link->LockDocument(50).result, -1);
  EXPECT_EQ(a->link->LockDocument(51).result, -1);
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.marks[50] == "°srv°50" && server->window.marks[51] == "°platzA°51"; }));
  server->link->Shutdown();
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.serverConnection == std::vector<bool>{false}; }));
  EXPECT_TRUE(a->link->ServerLost());
  EXPECT_EQ(a->link->OwnClientNumber(), 0);
  EXPECT_EQ(a->link->GetMultiUserRole(), 0);
  EXPECT_EQ(a->window.marks[50], "50") << "the old server's lock is gone";
  EXPECT_EQ(a->window.marks[51], "51") << "and its own";
  Prompter().ClearTranscript();
  const LockAnswer away = a->link->LockDocument(52);
  EXPECT_EQ(away.result, 0) << "no lock without a server";
  EXPECT_EQ(away.refusal.Kind(), FailureKind::Unreachable);
  EXPECT_EQ(away.refusal.Message(), kNoServerLockText);
  EXPECT_TRUE(Prompter().Transcript().empty()) << "told by the command that asked";

  // A new server on the same port: A is back with a number, and its locks are known there.
  Workstation again("srv2", 2, port);
  all.push_back(&again);
  ASSERT_TRUE(again.Start());
  ASSERT_TRUE(WaitUntil(all, [&] { return a->link->OwnClientNumber() == 2; }));
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.serverConnection == std::vector<bool>{false, true}; }));
  EXPECT_FALSE(a->link->ServerLost());
  EXPECT_EQ(a->link->LockDocument(52).result, -1);
  ASSERT_TRUE(WaitUntil(all, [&] { return again.window.marks[52] == "°platzA°52"; }));
  EXPECT_EQ(again.link->TableSnapshot().FindLockHolder(52), 0);
  // One connection again: a notice of the new server arrives once.
  a->window.rows.clear();
  again.link->NotifyDocumentsDeleted(60);
  again.link->NotifyDocumentText(61, "0\t");
  ASSERT_TRUE(WaitUntil(all, [&] { return !a->window.rows.empty(); }));
  EXPECT_EQ(a->window.rows.size(), 1u);
  EXPECT_EQ(a->window.deleted, std::vector<int>{60});
}

}  // namespace
