// A server and two clients over TCP and over UDP on 127.0.0.1, all with the address 127.0.0.1:
// workstations are told apart by their host names.
#include <gtest/gtest.h>

#include "network/LinkHarness.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::WaitUntil;
using kalvo::test::Workstation;

namespace {

class ProtocolScenario : public test::KalvoTest {};

bool HasRow(const Workstation& w, int id) {
  for (const std::string& r : w.window.rows)
    if (r.find("\t" + std::to_string(id) + "\t") != std::string::npos) return true;
  return false;
}

std::string Record(int id) {
  return "0\t1\t0\t0\t8\t" + std::to_string(id) + "\t1001\t2000001\tHuber\t\t\t43\t1010\tWien\t20240105\t0.00\t0\t0\t1\t0\t0\t\t0\t\t\t101500\t0.00\t0\t";
}

TEST_F(ProtocolScenario, LoginLockTextNoticeAndLogoutOverTcp) {
  const std::string port = test::FreePort();
  Workstation server("srv", 2, port), a("platzA", 1, port), b("platzB", 1, port);
  std::vector<Workstation*> all = {&server, &a, &b};
  ASSERT_TRUE(server.Start());
  EXPECT_EQ(server.link->GetMultiUserRole(), 2) << "only the listening socket";

  ASSERT_TRUE(a.Start());
  ASSERT_TRUE(WaitUntil(all, [&] { return a.link->OwnClientNumber() == 2 && a.link->TableSnapshot().serverHostName == "srv"; }))
      << "answer and client list";
  EXPECT_EQ(a.link->GetMultiUserRole(), 1);
  // The title follows the answer in a later event.
  EXPECT_TRUE(WaitUntil(all, [&] { return a.window.titles >= 1; }));
  ASSERT_TRUE(b.Start());
  ASSERT_TRUE(WaitUntil(all, [&] { return b.link->OwnClientNumber() == 3 && b.link->TableSnapshot().clientSlots[0].hostName == "platzA"; }))
      << "the same address does not take A's slot";
  ASSERT_TRUE(WaitUntil(all, [&] { return server.link->CountConnections() == 3; }));
  EXPECT_EQ(server.link->GetMultiUserRole(), 3);
  EXPECT_EQ(a.link->OwnClientNumber(), 2) << "B's answer is not A's";

  // A locks document 17: every workstation marks it, B is refused.
  EXPECT_EQ(a.link->LockDocument(17).result, -1);
  EXPECT_EQ(a.window.marks[17], "°°17");
  ASSERT_TRUE(WaitUntil(all, [&] { return b.window.marks[17] == "°platzA°17" && server.window.marks[17] == "°platzA°17"; }));
  // B is told why by its command: the link hands the text up and shows nothing itself.
  const LockAnswer refused = b.link->LockDocument(17);
  EXPECT_EQ(refused.result, 0);
  EXPECT_EQ(refused.refusal.Kind(), FailureKind::Locked);
  EXPECT_EQ(refused.refusal.Message(), "Dieses Dokument ist von einem anderen Kalvento - Benutzer gesperrt!");
  const Outcome toggled = b.link->ToggleDocumentLock(17, b.window.marks[17]);
  EXPECT_EQ(toggled.Kind(), FailureKind::Locked);
  EXPECT_EQ(toggled.Message(), "Dieses Dokument ist von einem anderen Kalvento - Benutzer gesperrt!");
  EXPECT_TRUE(Prompter().Transcript().empty());
  EXPECT_EQ(server.link->TableSnapshot().FindLockHolder(17), 0) << "the toggle leaves a foreign lock alone";

  // B's text shows on A in a box, on the server in its status line, not on B.
  b.link->MessageToAllClients("Hallo von B");
  ASSERT_TRUE(WaitUntil(all, [&] { return !a.window.boxes.empty() && !server.window.statuses.empty(); }));
  EXPECT_EQ(a.window.boxes, std::vector<std::string>{"Mitteilung von platzB: 'Hallo von B'"});
  EXPECT_EQ(server.window.statuses, std::vector<std::string>{"Mitteilung von platzB: 'Hallo von B'"});

  // B saves: the server and A show the row, B does not get its own row again.
  b.link->NotifyDocumentStatus(23, Record(23), 8);
  ASSERT_TRUE(WaitUntil(all, [&] { return HasRow(server, 23) && HasRow(a, 23); }));
  EXPECT_FALSE(HasRow(b, 23));
  EXPECT_TRUE(b.window.boxes.empty());

  // A logs out: its lock is released everywhere, its slot is free.
  a.link->Logout();
  ASSERT_TRUE(WaitUntil(all, [&] { return b.window.marks[17] == "17" && server.window.marks[17] == "17"; }));
  EXPECT_EQ(server.link->TableSnapshot().clientSlots[0].slotId, -1);
  EXPECT_EQ(b.link->LockDocument(17).result, -1) << "free now";

  // The server ends: B's connection reports its end and B's socket stops.
  server.link->Shutdown();
  ASSERT_TRUE(WaitUntil(all, [&] { return b.window.events == std::vector<int>{2}; }))
      << ::testing::PrintToString(b.window.events);
  EXPECT_FALSE(b.link->Socket(0).IsStarted());
  EXPECT_FALSE(b.link->HasListener()) << "a client does not start listening";
}

TEST_F(ProtocolScenario, UdpReflectsWithoutAnswers) {
  const std::string port = test::FreePort(SOCK_DGRAM);
  Workstation server("srv", 2, port, 1), a("platzA", 1, port, 1), b("platzB", 1, port, 1);
  std::vector<Workstation*> all = {&server, &a, &b};
  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(a.Start());
  ASSERT_TRUE(b.Start());
  ASSERT_TRUE(WaitUntil(all, [&] { return server.link->Socket(0).PeerCount() == 2; }));

  b.link->MessageToAllClients("über UDP");
  b.link->NotifyDocumentStatus(31, Record(31), 8);
  ASSERT_TRUE(WaitUntil(all, [&] { return !a.window.boxes.empty() && HasRow(a, 31); }));
  EXPECT_EQ(a.window.boxes, std::vector<std::string>{"Mitteilung von platzB: 'über UDP'"});
  EXPECT_FALSE(HasRow(b, 31)) << "its own notice comes back and is known as its own";
  EXPECT_TRUE(b.window.boxes.empty());

  // The server answers nobody and acts on nothing it reflects; its own messages reach all.
  server.link->NotifyDocumentText(5, Record(5));
  EXPECT_EQ(server.link->LockDocument(5).result, -1);
  ASSERT_TRUE(WaitUntil(all, [&] { return a.window.marks[5] == "°srv°5" && b.window.marks[5] == "°srv°5"; }));
  EXPECT_EQ(a.link->OwnClientNumber(), 0);
  EXPECT_TRUE(server.window.rows.empty());
  EXPECT_TRUE(server.window.statuses.empty());

  // Without a number a client takes no lock of its own, and none of the server's.
  EXPECT_EQ(a.link->LockDocument(9).result, -1);
  EXPECT_EQ(a.link->LockDocument(5).result, 0);
  EXPECT_EQ(a.link->TableSnapshot().FindLockHolder(9), -1);
}

}  // namespace
