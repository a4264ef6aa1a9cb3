// Three workstations as three real programs on 127.0.0.1: separate start folders with kalvo.NE,
// one data folder in the shared home, host names of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "core/dbase/DbfTable.h"
#include "network/RawPeer.h"
#include "platform/FileLock.h"
#include "platform/Files.h"
#include "support/FreePort.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ProgramRun;

namespace {

std::vector<std::string> SplitAt(const std::string& text, char c) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(c, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  if (start < text.size()) parts.push_back(text.substr(start));
  return parts;
}

class MultiUserRun : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    home = Dir().File("home/");
    data = home + "kalvo/";
    std::filesystem::create_directories(home);
  }

  // A start folder of its own with the multi-user marker.
  std::string StartFolder(const std::string& name, bool multiUser = true) {
    std::string folder = Dir().File(name + "/");
    std::filesystem::create_directories(folder);
    if (multiUser) test::WriteBytes(folder + "kalvo.NE", "");
    return folder;
  }

  std::unique_ptr<ProgramRun> Start(const std::string& host, const std::string& answers = {}) {
    auto run = std::make_unique<ProgramRun>(StartFolder(host), QStringList{"-I1"}, answers, home,
                                            QStringList{"KALVO_HOST_NAME=" + QString::fromStdString(host),
                                                        "KALVO_HOST_ADDRESS=127.0.0.1"});
    EXPECT_TRUE(run->WaitForWindow(20000)) << host;
    return run;
  }

  // Seeds the shared data folder with one letter and gives the profile the server's port.
  void SeedData(const std::string& port, int protocol) {
    ProgramRun seed(StartFolder("seed", false), {"-I1", "-N"}, {}, home);
    ASSERT_TRUE(seed.WaitForWindow(20000));
    seed.Request("COMMAND 40046");
    seed.Request("COMMAND 40118");
    seed.Request("COMMAND 57665");
    ASSERT_TRUE(seed.WaitForEnd(20000));
    std::string profile = test::ReadBytes(data + "standard.cfg");
    test::WriteBytes(data + "standard.cfg", profile + "\r\nSERVERPORT=" + port + "\r\nSERVERPROTOKOLL=" +
                                                std::to_string(protocol) + "\r\n");
  }

  static bool Until(const std::function<bool()>& done, int timeoutMs = 20000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
  }
  // A program under load may take seconds to answer; an answer not yet there is no empty list,
  // so these wait for it (bounded only against a program that hangs).
  static constexpr int kAnswerMs = 30000;
  static std::string Title(ProgramRun& run) { return run.Request("TITLE", kAnswerMs).value_or(""); }
  // "id:column 1" of the overview rows.
  static std::vector<std::string> Rows(ProgramRun& run) {
    return SplitAt(run.Request("ROWS", kAnswerMs).value_or(""), ';');
  }
  static bool HasRow(ProgramRun& run, const std::string& row) {
    for (const std::string& r : Rows(run))
      if (r == row) return true;
    return false;
  }
  static bool Prompted(ProgramRun& run, const std::string& text) {
    for (const std::string& p : run.Prompts())
      if (p.find(text) != std::string::npos) return true;
    return false;
  }
  static void End(ProgramRun& run) {
    run.Request("COMMAND 57665");
    EXPECT_TRUE(run.WaitForEnd(20000));
  }
  // The event log of one workstation, oldest first.
  std::vector<std::string> Log(const std::string& host) {
    std::vector<std::string> texts;
    DbfTable t;
    if (!t.Open(data + host + ".xxd")) return texts;
    const int field = t.FieldIndex("TEXT");
    for (long r = 1; r <= t.RecordCount(); ++r) {
      t.Go(r);
      texts.push_back(t.FieldText(field));
    }
    return texts;
  }
  bool Logged(const std::string& host, const std::string& part) {
    for (const std::string& t : Log(host))
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  // The key the first server wrote into the shared data folder.
  std::string OfficeKey() { return test::ReadBytes(data + "kalvo.KEY"); }

  std::string home, data;
};

TEST_F(MultiUserRun, ServerAndTwoClientsOverTcp) {
  SeedData(test::FreePort(SOCK_STREAM), 0);
  auto server = Start("srv");
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; })) << Title(*server);
  EXPECT_EQ(test::ReadBytes(data + "kalvo.NET"), "127.0.0.1 srv");
  EXPECT_TRUE(IsFileHeldElsewhere(data + "kalvo.NET"));
  HeldFile second;
  EXPECT_FALSE(second.Acquire(data + "kalvo.NET")) << "a second process cannot take the marker";
  const std::vector<std::string> seeded = Rows(*server);
  ASSERT_EQ(seeded.size(), 1u);
  const std::string id = seeded[0].substr(0, seeded[0].find(':'));

  auto a = Start("platzA");
  ASSERT_TRUE(Until([&] { return Title(*a).find("; QZ-ClientNr.: 2") != std::string::npos; })) << Title(*a);
  auto b = Start("platzB", "1,1,1,1:Hallo von B");
  ASSERT_TRUE(Until([&] { return Title(*b).find("; QZ-ClientNr.: 3") != std::string::npos; })) << Title(*b);
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(3)") != std::string::npos; })) << Title(*server);

  // A locks the document; B sees whose it is and cannot have it.
  EXPECT_TRUE(a->Request("COMMAND 40127", kAnswerMs)) << "COMMAND 40127";
  ASSERT_TRUE(Until([&] { return HasRow(*a, id + ":°°" + id); }));
  ASSERT_TRUE(Until([&] { return HasRow(*b, id + ":°platzA°" + id) && HasRow(*server, id + ":°platzA°" + id); }));
  // F4 changes only the document B's editor holds, and B has opened none: the selected one
  // is not touched.
  EXPECT_TRUE(b->Request("COMMAND 3", kAnswerMs)) << "COMMAND 3";
  EXPECT_TRUE(Prompted(*b, "Das Dokument im Editor ist noch nicht gespeichert"));
  EXPECT_FALSE(Prompted(*b, "Wollen Sie wirklich dieses Dokument verändern?"));

  // The lock is told before anything is asked, on deleting and on locking alike.
  auto told = [&] {
    int n = 0;
    for (const std::string& p : b->Prompts())
      n += p.find("Dieses Dokument ist von einem anderen Kalvento - Benutzer gesperrt!") != std::string::npos;
    return n;
  };
  const int before = told();
  EXPECT_TRUE(b->Request("COMMAND 40031", kAnswerMs)) << "COMMAND 40031";
  EXPECT_EQ(told(), before + 1);
  EXPECT_FALSE(Prompted(*b, "Soll dieses Dokument wirklich gelöscht werden?"));
  EXPECT_TRUE(b->Request("COMMAND 40127", kAnswerMs)) << "COMMAND 40127";
  EXPECT_EQ(told(), before + 2);
  ASSERT_TRUE(HasRow(*b, id + ":°platzA°" + id));

  // B's text shows on A only.
  EXPECT_TRUE(b->Request("COMMAND 40126", kAnswerMs)) << "COMMAND 40126";
  ASSERT_TRUE(Until([&] { return Prompted(*a, "Mitteilung von platzB: 'Hallo von B'"); }));
  EXPECT_FALSE(Prompted(*b, "Mitteilung von platzB"));
  EXPECT_FALSE(Prompted(*server, "Mitteilung von platzB")) << "the server shows it in its status line";

  // B saves a letter: the server and A show its row.
  EXPECT_TRUE(b->Request("COMMAND 40046", kAnswerMs)) << "COMMAND 40046";
  EXPECT_TRUE(b->Request("COMMAND 40118", kAnswerMs)) << "COMMAND 40118";
  ASSERT_TRUE(Until([&] { return Rows(*b).size() == 2; }));
  const std::string newRow = Rows(*b)[0];
  const std::string newId = newRow.substr(0, newRow.find(':'));
  EXPECT_NE(newId, id);
  ASSERT_TRUE(Until([&] { return HasRow(*server, newId + ":" + newId) && HasRow(*a, newId + ":" + newId); }));

  // A logs out: B sees the release.
  End(*a);
  ASSERT_TRUE(Until([&] { return HasRow(*b, id + ":" + id) && HasRow(*server, id + ":" + id); }));
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(2)") != std::string::npos; })) << Title(*server);
  End(*b);
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; })) << Title(*server);
  End(*server);
  EXPECT_FALSE(IsFileHeldElsewhere(data + "kalvo.NET"));

  EXPECT_TRUE(Logged("platzA", "Anm. ClientNr.:2"));
  EXPECT_TRUE(Logged("platzA", "CL:10\t")) << "the client list";
  EXPECT_TRUE(Logged("srv", "Mitteilung von platzB: 'Hallo von B'"));
  EXPECT_TRUE(Logged("srv", "Sende Anmeldeinfo: 3\t127.0.0.1\tplatzB\t2"));
}

// A workstation killed while it holds a lock, and a server that ends and starts again: the
// office goes on without anyone starting or ending a program by hand.
TEST_F(MultiUserRun, TheOfficeOutlivesACrashAndAServerRestart) {
  SeedData(test::FreePort(SOCK_STREAM), 0);
  auto server = Start("srv");
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; })) << Title(*server);
  const std::string id = Rows(*server)[0].substr(0, Rows(*server)[0].find(':'));
  auto a = Start("platzA");
  ASSERT_TRUE(Until([&] { return Title(*a).find("; QZ-ClientNr.: 2") != std::string::npos; })) << Title(*a);
  auto b = Start("platzB");
  ASSERT_TRUE(Until([&] { return Title(*b).find("; QZ-ClientNr.: 3") != std::string::npos; })) << Title(*b);

  // A holds the document and is killed: the others see it free, and B can take it.
  EXPECT_TRUE(a->Request("COMMAND 40127", kAnswerMs)) << "COMMAND 40127";
  ASSERT_TRUE(Until([&] { return HasRow(*b, id + ":°platzA°" + id) && HasRow(*server, id + ":°platzA°" + id); }));
  a->Process().kill();
  ASSERT_TRUE(a->WaitForEnd(20000));
  ASSERT_TRUE(Until([&] { return HasRow(*b, id + ":" + id) && HasRow(*server, id + ":" + id); }));
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(2)") != std::string::npos; })) << Title(*server);
  EXPECT_TRUE(b->Request("COMMAND 40127", kAnswerMs)) << "COMMAND 40127";
  ASSERT_TRUE(Until([&] { return HasRow(*server, id + ":°platzB°" + id); }));

  // The server ends: B says so once, shows it in its title and holds no lock.
  server->Process().terminate();
  ASSERT_TRUE(server->WaitForEnd(20000));
  ASSERT_TRUE(Until([&] { return Title(*b).find("; QZ-Client: keine Verbindung zum Server") != std::string::npos; }))
      << Title(*b);
  ASSERT_TRUE(Until([&] { return Prompted(*b, "Die Verbindung mit dem Kalvento - Server wurde unterbrochen!"); }));
  EXPECT_TRUE(HasRow(*b, id + ":" + id)) << "no lock without a server";

  // Meanwhile a letter is written on a single workstation; the new server is another one.
  {
    ProgramRun single(StartFolder("einzel", false), {"-I1", "-N"}, {}, home);
    ASSERT_TRUE(single.WaitForWindow(20000));
    single.Request("COMMAND 40046");
    single.Request("COMMAND 40118");
    End(single);
  }
  auto again = Start("srv2");
  ASSERT_TRUE(Until([&] { return Title(*b).find("; QZ-ClientNr.: 2") != std::string::npos; }, 30000)) << Title(*b);
  ASSERT_TRUE(Until([&] { return Rows(*b).size() == 2; })) << "the overview is read again";
  ASSERT_TRUE(Until([&] { return Title(*again).find("; QZ-Server(2)") != std::string::npos; })) << Title(*again);
  EXPECT_TRUE(b->Request("COMMAND 40127", kAnswerMs)) << "COMMAND 40127";
  ASSERT_TRUE(Until([&] { return HasRow(*again, Rows(*b)[0].substr(0, Rows(*b)[0].find(':')) + ":°platzB°" +
                                                 Rows(*b)[0].substr(0, Rows(*b)[0].find(':'))); }));
  int told = 0;
  for (const std::string& p : b->Prompts()) told += p.find("Die Verbindung mit dem Kalvento - Server") != std::string::npos;
  EXPECT_EQ(told, 1);
  End(*b);
  End(*again);
}

// A raw peer on the workstation port, logged in as a workstation: its word that a stored
// document is deleted leaves the row, and its notices of documents nobody stored show no row.
TEST_F(MultiUserRun, ARawPeerFakesNoRow) {
  const std::string port = test::FreePort(SOCK_STREAM);
  SeedData(port, 0);
  auto server = Start("srv");
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; })) << Title(*server);
  const std::string id = Rows(*server)[0].substr(0, Rows(*server)[0].find(':'));
  auto peer = std::make_unique<test::RawPeer>(port);
  ASSERT_TRUE(peer->connected);
  std::vector<std::string> heard;
  auto heardStart = [&](const std::string& start) {
    for (const std::string& m : peer->Read(100)) heard.push_back(m);
    for (const std::string& m : heard)
      if (m.rfind(start, 0) == 0) return true;
    return false;
  };
  ASSERT_TRUE(peer->SendLogin("peer", OfficeKey()));
  ASSERT_TRUE(Until([&] { return heardStart("3\t127.0.0.1\tpeer\t"); }));

  peer->Send("6\t127.0.0.1\tpeer\t0\t2\t" + id);
  ASSERT_TRUE(Until([&] { return heardStart("6\t"); })) << "relayed: the server has handled it";
  Rows(*server);  // the window's part was queued before this request came
  EXPECT_TRUE(HasRow(*server, id + ":" + id)) << "still stored";

  auto status = [](const std::string& docId, const std::string& date) {
    return "4\t127.0.0.1\tpeer\t0\t2\t" + docId + "\t8\t0\t1\t0\t0\t8\t" + docId +
           "\t1001\t1\tFremd\t\t\t43\t1010\tWien\t" + date +
           "\t0.00\t0\t0\t1\t0\t0\t\t0\t\t\t101500\t0.00\t0\t";
  };
  // Notices of documents the store does not hold, some with IDs no document can have: none of
  // them shows, and the peer's own copy of the last one says they have all been handled.
  for (const char* bad : {"2147483648", "4295032832", "0", "-7", "500", "501"})
    peer->Send(status(bad, "20260314"));
  peer->Send(status("77", "-2147483648"));
  peer->Send(status("999999999", "20260314"));
  ASSERT_TRUE(Until([&] { return heardStart("4\t127.0.0.1\tpeer\t0\t2\t999999999\t"); }));
  Rows(*server);  // the window's part was queued before this request came
  const std::vector<std::string> rows = Rows(*server);
  EXPECT_EQ(rows, std::vector<std::string>{id + ":" + id}) << "only the stored document";
  EXPECT_EQ(server->Process().state(), QProcess::Running);
  peer.reset();  // the server then ends without asking about a logged-in workstation
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; })) << Title(*server);
  End(*server);
  EXPECT_EQ(server->Process().exitStatus(), QProcess::NormalExit);
}

// A logged-in peer that reads nothing of a little traffic: what the kernel still holds for it
// counts, and it loses its slot after the ten seconds a peer has to take its messages.
TEST_F(MultiUserRun, APeerThatReadsNothingLosesItsSlot) {
  const std::string port = test::FreePort(SOCK_STREAM);
  SeedData(port, 0);
  auto server = Start("srv");
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; })) << Title(*server);
  auto login = [&](test::RawPeer& peer, const std::string& host) {
    if (!peer.SendLogin(host, OfficeKey())) return false;
    bool answered = false;
    return Until([&] {
      for (const std::string& m : peer.Read(100)) answered |= m.rfind("3\t127.0.0.1\t" + host + "\t", 0) == 0;
      return answered;
    });
  };
  test::RawPeer stalled(port, 1), talker(port);
  ASSERT_TRUE(login(stalled, "stumm"));
  ASSERT_TRUE(login(talker, "redner"));
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(3)") != std::string::npos; })) << Title(*server);
  // About ten kilobytes: far below what a connection queues, more than the peer's buffer holds.
  for (int i = 0; i < 30; ++i) talker.Send("9\t127.0.0.1\tredner\t" + std::string(300, 't'));
  ASSERT_TRUE(Until([&] {
    talker.Discard();
    return Title(*server).find("; QZ-Server(2)") != std::string::npos;
  }, 40000)) << Title(*server);
  EXPECT_TRUE(stalled.ClosedWithin(5000));
}

// Ten logged-in peers that never read take every slot; a little office traffic, which the
// kernel takes in for them, makes each lose its slot once it has left it unread for the ten
// seconds, and a workstation gets in.
TEST_F(MultiUserRun, PeersThatNeverReadGiveWayToAWorkstation) {
  const std::string port = test::FreePort(SOCK_STREAM);
  SeedData(port, 0);
  auto server = Start("srv");
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; }))
      << Title(*server);
  // All at once, reading (and so answering) until all ten are in; from then on they read nothing.
  std::vector<std::unique_ptr<test::RawPeer>> silent;
  for (int i = 0; i < 10; ++i) {
    silent.push_back(std::make_unique<test::RawPeer>(port, i == 9 ? 1 : 0));
    ASSERT_TRUE(silent.back()->connected) << i;
    ASSERT_TRUE(silent.back()->SendLogin("stumm" + std::to_string(i), OfficeKey())) << i;
  }
  ASSERT_TRUE(Until([&] {
    for (auto& peer : silent) peer->Read(10);
    return Title(*server).find("; QZ-Server(10)") != std::string::npos;
  })) << Title(*server);
  // The server locks and releases its document: a few lock changes for every peer.
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(server->Request("COMMAND 40127", kAnswerMs)) << "COMMAND 40127";
  ASSERT_TRUE(
      Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; }, 60000))
      << Title(*server);
  for (auto& peer : silent) EXPECT_TRUE(peer->ClosedWithin(5000));
  auto a = Start("platzA");
  ASSERT_TRUE(Until([&] { return Title(*a).find("; QZ-ClientNr.: 2") != std::string::npos; }))
      << Title(*a);
  End(*a);
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; }))
      << Title(*server);
  End(*server);
}

// The first server writes a random key into the shared data folder; a peer logs in only with the
// proof of that key for its connection's challenge, and nothing the server sends carries the key.
TEST_F(MultiUserRun, OnlyWhoHoldsTheOfficeKeyLogsIn) {
  const std::string port = test::FreePort(SOCK_STREAM);
  SeedData(port, 0);
  ASSERT_FALSE(std::filesystem::exists(data + "kalvo.KEY"));
  auto server = Start("srv");
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; }))
      << Title(*server);
  const std::string key = OfficeKey();
  ASSERT_EQ(key.size(), 64u) << key;
  std::vector<std::string> heard;
  auto answered = [&](test::RawPeer& peer, const std::string& host) {
    for (const std::string& m : peer.Read(100)) heard.push_back(m);
    for (const std::string& m : heard)
      if (m.rfind("3\t127.0.0.1\t" + host + "\t", 0) == 0) return true;
    return false;
  };
  test::RawPeer plain(port), guessed(port);
  plain.Send("1\t127.0.0.1\tohne");
  ASSERT_TRUE(guessed.SendLogin("geraten", std::string(64, '0')));
  EXPECT_TRUE(plain.ClosedWithin(20000)) << "no login without the key";
  EXPECT_TRUE(guessed.ClosedWithin(20000)) << "no login with another key";
  EXPECT_FALSE(answered(plain, "ohne") || answered(guessed, "geraten"));
  test::RawPeer peer(port);
  ASSERT_TRUE(peer.SendLogin("peer", key));
  ASSERT_TRUE(Until([&] { return answered(peer, "peer"); }));
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(2)") != std::string::npos; }))
      << Title(*server);
  for (const std::string& m : heard) EXPECT_EQ(m.find(key), std::string::npos) << m;
  EXPECT_EQ(plain.challenge.find(key), std::string::npos);
  EXPECT_EQ(peer.challenge.size(), 32u);
  EXPECT_NE(peer.challenge, plain.challenge) << "each connection its own";
  peer.Send("2\t127.0.0.1\tpeer\t2");
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; }))
      << Title(*server);
  End(*server);
  EXPECT_EQ(OfficeKey(), key) << "the key stays for the office";
}

TEST_F(MultiUserRun, OverUdpTheServerOnlyReflects) {
  SeedData(test::FreePort(SOCK_DGRAM), 1);
  auto server = Start("srv");
  ASSERT_TRUE(Until([&] { return Title(*server).find("; QZ-Server(1)") != std::string::npos; })) << Title(*server);
  auto a = Start("platzA");
  auto b = Start("platzB", "1:Hallo über UDP");
  EXPECT_TRUE(b->Request("COMMAND 40126", kAnswerMs)) << "COMMAND 40126";
  ASSERT_TRUE(Until([&] { return Prompted(*a, "Mitteilung von platzB: 'Hallo über UDP'"); }));
  EXPECT_TRUE(b->Request("COMMAND 40046", kAnswerMs)) << "COMMAND 40046";
  EXPECT_TRUE(b->Request("COMMAND 40118", kAnswerMs)) << "COMMAND 40118";
  ASSERT_TRUE(Until([&] { return Rows(*b).size() == 2 && Rows(*a).size() == 2; }));
  EXPECT_EQ(Rows(*a)[0], Rows(*b)[0]);
  EXPECT_EQ(Rows(*server).size(), 1u) << "the server acts on nothing it reflects";
  EXPECT_EQ(Title(*a).find("QZ-ClientNr."), std::string::npos) << "no answers, no numbers";
  EXPECT_FALSE(Prompted(*b, "Mitteilung von platzB"));
  End(*a);
  End(*b);
  End(*server);
}

TEST_F(MultiUserRun, AClientWithoutItsServerSaysSoAndEnds) {
  SeedData(test::FreePort(SOCK_STREAM), 0);
  test::WriteBytes(data + "kalvo.NET", "127.0.0.1 srv");  // left by a server that is gone
  std::string profile = test::ReadBytes(data + "standard.cfg");
  test::WriteBytes(data + "standard.cfg", profile + "SERVERNAME=srv\r\n");
  ProgramRun client(StartFolder("platzA"), {"-I1"}, {}, home,
                    {"KALVO_HOST_NAME=platzA", "KALVO_HOST_ADDRESS=127.0.0.1"});
  ASSERT_TRUE(client.WaitForEnd(20000));
  EXPECT_TRUE(Prompted(client, "Eine Verbindung mit dem Kalvento - Server konnte nicht hergestellt werden!!"));
  EXPECT_FALSE(Prompted(client, "Wollen Sie das Programm wirklich beenden?"));
  EXPECT_EQ(test::ReadBytes(data + "kalvo.NET"), "127.0.0.1 srv") << "a client does not write the marker";
}

}  // namespace
