// What the server does with messages that claim more than their connection may: a raw TCP
// peer on 127.0.0.1 speaks the protocol by hand.
#include <gtest/gtest.h>

#include "network/LinkHarness.h"

using namespace kalvo;
using kalvo::test::RawPeer;
using kalvo::test::WaitUntil;
using kalvo::test::Workstation;

namespace {

class ProtocolFaults : public test::OfficeTest {
 protected:
  // A raw peer that has logged in as host "rogue", the first after A, and has its answer.
  std::unique_ptr<RawPeer> LoggedInPeer() {
    auto peer = LoggedIn("rogue");
    EXPECT_EQ(SlotOf("rogue"), 1);
    return peer;
  }
};

TEST_F(ProtocolFaults, AConnectionWithoutLoginIsNotHeard) {
  RawPeer peer(port);
  ASSERT_TRUE(peer.connected);
  peer.Send("7\t127.0.0.1\tplatzA\t0\t2\t44\t-1");
  peer.Send("2\t127.0.0.1\tplatzA\t2");
  peer.Send("9\t127.0.0.1\tplatzA\tfalsch");
  a->link->NotifyDocumentsDeleted(5);  // a message that does come through, after those
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.deleted == std::vector<int>{5}; }));
  const ClientTable t = server->link->TableSnapshot();
  EXPECT_EQ(t.FindLockHolder(44), -1);
  EXPECT_EQ(t.clientSlots[0].hostName, "platzA") << "A's slot stays";
  EXPECT_TRUE(a->window.boxes.empty());
  EXPECT_TRUE(server->window.statuses.empty());
}

TEST_F(ProtocolFaults, AClientSpeaksForItsOwnSlotOnly) {
  auto peer = LoggedInPeer();
  // Claims to be the server, then to be A, then logs A out.
  peer->Send("7\t127.0.0.1\tsrv\t1\t0\t44\t-1");
  peer->Send("7\t127.0.0.1\tplatzA\t0\t2\t45\t-1");
  peer->Send("2\t127.0.0.1\tplatzA\t2");
  ASSERT_TRUE(WaitUntil(all, [&] { return a->window.marks.count(45) != 0; }));
  const ClientTable t = server->link->TableSnapshot();
  EXPECT_EQ(t.serverLock, -1) << "the server flag of a client counts for nothing";
  EXPECT_EQ(t.FindLockHolder(45), 1) << "its lock is its own slot's";
  EXPECT_EQ(t.clientSlots[0].slotId, 0) << "A was not logged out by another connection";
  EXPECT_EQ(a->window.marks[44], "44") << "its own lock replaced the first, on the screens too";
  EXPECT_EQ(a->window.marks[45], "°rogue°45");
  EXPECT_EQ(a->window.marks.size(), 2u);
  EXPECT_EQ(a->link->TableSnapshot().FindLockHolder(44), -1);
  // What A got is what the server made of it: the connection's own address, host and number.
  bool relayed = false;
  for (const std::string& m : peer->Read(500))
    relayed |= m == "7\t127.0.0.1\trogue\t0\t3\t45\t-1\r\n";
  EXPECT_TRUE(relayed);
}

// A's lock stands against another peer's release and lock of its document, and against a twin
// that logs in under A's name, claims it and logs out: the server's table and every screen keep
// A as its holder, and the peer that claimed it is told who holds it.
TEST_F(ProtocolFaults, APeerChangesOnlyItsOwnLocks) {
  auto peer = LoggedInPeer();
  EXPECT_EQ(a->link->LockDocument(29).result, -1);
  ASSERT_TRUE(WaitUntil(all, [&] { return server->window.marks[29] == "°platzA°29"; }));
  auto heldByA = [&](const char* step) {
    EXPECT_EQ(server->link->TableSnapshot().FindLockHolder(29), 0) << step;
    EXPECT_EQ(a->link->TableSnapshot().FindLockHolder(29), 0) << step;
    EXPECT_EQ(server->window.marks[29], "°platzA°29") << step;
    EXPECT_EQ(a->window.marks[29], "°°29") << step;
  };
  // The peer's text comes after its claims: once A has it, the server has handled them.
  auto handled = [&](size_t boxes) {
    peer->Send("9\t127.0.0.1\trogue\tfertig");
    return WaitUntil(all, [&] { return a->window.boxes.size() == boxes; });
  };

  // What came before: A's lock.
  std::vector<std::string> told;
  ASSERT_TRUE(WaitUntil(all, [&] {
    for (const std::string& m : peer->Read(20)) told.push_back(m);
    return !told.empty() && told.back() == "7\t127.0.0.1\tplatzA\t0\t2\t29\t-1\r\n";
  }));
  told.clear();
  peer->Send("7\t127.0.0.1\trogue\t0\t3\t-1\t29");
  peer->Send("7\t127.0.0.1\trogue\t0\t3\t29\t-1");
  ASSERT_TRUE(handled(1));
  heldByA("release and lock of another's document");
  ASSERT_TRUE(WaitUntil(all, [&] {
    for (const std::string& m : peer->Read(20)) told.push_back(m);
    return !told.empty() && told.back().rfind("9\t", 0) == 0;
  }));
  EXPECT_EQ(told,
            (std::vector<std::string>{
                "7\t127.0.0.1\tplatzA\t0\t2\t29\t-1\r\n", "7\t127.0.0.1\trogue\t0\t3\t-1\t29\r\n",
                "7\t127.0.0.1\tplatzA\t0\t2\t29\t-1\r\n", "9\t127.0.0.1\trogue\tfertig\r\n"}))
      << "who holds it, after the release; the refusal and who holds it, after the lock";

  auto twin = LoggedIn("platzA");
  ASSERT_EQ(server->link->TableSnapshot().clientSlots[2].hostName, "platzA");
  twin->Send("7\t127.0.0.1\tplatzA\t0\t4\t29\t-1");
  twin->Send("2\t127.0.0.1\tplatzA\t4");
  ASSERT_TRUE(
      WaitUntil(all, [&] { return server->link->TableSnapshot().clientSlots[2].slotId == -1; }));
  ASSERT_TRUE(handled(2));
  heldByA("a twin's claim and logout");

  EXPECT_EQ(a->link->LockDocument(-1).result, 29);
  ASSERT_TRUE(WaitUntil(all, [&] { return server->window.marks[29] == "29"; }));
  EXPECT_EQ(server->link->TableSnapshot().FindLockHolder(29), -1);
}

TEST_F(ProtocolFaults, LongMessagesArriveWholeOrCut) {
  auto peer = LoggedInPeer();
  peer->Read(300);
  const std::string text300(300, 'm');
  peer->Send("9\t127.0.0.1\trogue\t" + text300);
  ASSERT_TRUE(WaitUntil(all, [&] { return !a->window.boxes.empty(); }));
  EXPECT_EQ(a->window.boxes[0], "Mitteilung von rogue: '" + text300 + "'");

  // A's own text of 500 characters: what fits into the 456-byte buffer goes out.
  a->link->MessageToAllClients(std::string(500, 'z'));
  const std::string expected = "9\t127.0.0.1\tplatzA\t" + std::string(453 - 19, 'z') + "\r\n";
  bool arrived = false;
  ASSERT_TRUE(WaitUntil(all, [&] {
    for (auto& m : peer->Read(100)) arrived |= m == expected;
    return arrived;
  }));
  EXPECT_EQ(expected.size() + 1, 456u) << "with its NUL";
}

TEST_F(ProtocolFaults, TheClientListOfTenSlotsArrivesInWholeLines) {
  std::vector<std::unique_ptr<RawPeer>> peers;
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(WaitUntil(all, [&] { return server->link->HasListener(); }));
    peers.push_back(std::make_unique<RawPeer>(port));
    const std::string host = "arbeitsplatz-mit-einem-langen-namen-" + std::to_string(i);
    ASSERT_TRUE(peers.back()->SendLogin(host)) << host;
    ASSERT_TRUE(WaitUntil(all, [&] { return server->link->TableSnapshot().FindSlotByAddress("127.0.0.1", host) == i + 1; }));
  }
  ASSERT_TRUE(WaitUntil(all, [&] { return a->link->TableSnapshot().clientSlots[9].hostName == "arbeitsplatz-mit-einem-langen-namen-8"; }));
  const ClientTable seen = a->link->TableSnapshot();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(seen.clientSlots[size_t(i)].slotId, i) << i;
  // Ten socket objects serve ten clients: nobody listens for an eleventh.
  EXPECT_EQ(server->link->CountConnections(), 10);
  EXPECT_FALSE(server->link->HasListener());
  RawPeer eleventh(port);
  EXPECT_FALSE(eleventh.connected);
}

TEST(ProtocolBeforeAnswer, AClientBeforeItsAnswerTakesNoLock) {
  const std::string port = test::FreePort();
  Workstation server("srv", 2, port, 0, "srv", "127.0.0.1", 300), a("platzA", 1, port, 0, "srv", "127.0.0.1", 300);
  std::vector<Workstation*> all = {&server, &a};
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(a.Start());
  EXPECT_EQ(a.link->OwnId(), kNoRoleHolder) << "not the server's -2";
  EXPECT_EQ(a.link->GetMultiUserRole(), 0);
  EXPECT_EQ(a.link->LockDocument(61).result, -1) << "granted, and nothing announced";
  EXPECT_TRUE(a.link->ToggleDocumentLock(61, "61").Ok()) << "nothing to refuse, nothing done";
  EXPECT_TRUE(a.window.marks.empty());
  ASSERT_TRUE(WaitUntil(all, [&] { return a.link->OwnClientNumber() == 2; }));
  EXPECT_EQ(server.link->TableSnapshot().FindLockHolder(61), -1);
  EXPECT_EQ(server.link->TableSnapshot().serverLock, -1) << "not taken for the server's";
  EXPECT_EQ(a.link->LockDocument(61).result, -1);
  ASSERT_TRUE(WaitUntil(all, [&] { return server.window.marks[61] == "°platzA°61"; }));
  EXPECT_EQ(server.link->TableSnapshot().FindLockHolder(61), 0);
}

}  // namespace
