// The office's key and the login that proves it: the key file the first server makes, and the
// server taking a raw peer's login on 127.0.0.1 only with the proof for its own challenge.
#include <gtest/gtest.h>

#include <filesystem>

#include "messaging/network/OfficeKey.h"
#include "network/LinkHarness.h"

using namespace kalvo;
using kalvo::test::RawPeer;
using kalvo::test::WaitUntil;

namespace {

// Runs ReadOfficeKey against files in the test's own folder, then logins against a server on
// loopback. The server sends a new connection a challenge, and a peer gets a slot by answering
// with a proof worked out from the office key, that challenge, its address and its host name. The
// login tests share the fixture's server, port and workstation list. A refused login shows as a
// closed connection and a host name without a slot.
class OfficeKeyFile : public test::KalvoTest {};

TEST_F(OfficeKeyFile, TheFirstServerMakesARandomKeyTheOthersRead) {
  const std::string path = Dir().File("kalvo.KEY");
  // The second argument decides whether a missing file may be created; with false the result is
  // empty and no file is left behind.
  EXPECT_FALSE(ReadOfficeKey(path, false)) << "a client makes none";
  EXPECT_FALSE(std::filesystem::exists(path));
  const std::optional<std::string> key = ReadOfficeKey(path, true);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->size(), 64u);
  EXPECT_EQ(key->find_first_not_of("0123456789abcdef"), std::string::npos) << *key;
  EXPECT_EQ(ReadOfficeKey(path, true), key) << "made once";
  EXPECT_EQ(ReadOfficeKey(path, false), key);
  const std::optional<std::string> other = ReadOfficeKey(Dir().File("kalvo2.KEY"), true);
  ASSERT_TRUE(other);
  EXPECT_NE(other, key);
  // Not a key: too short, or no file but a folder; it is left as it is.
  test::WriteBytes(path, "kurz\n");
  EXPECT_FALSE(ReadOfficeKey(path, true));
  EXPECT_EQ(test::ReadBytes(path), "kurz\n");
  std::filesystem::create_directories(Dir().File("ordner.KEY"));
  EXPECT_FALSE(ReadOfficeKey(Dir().File("ordner.KEY"), true));
}

class OfficeLogin : public test::OfficeTest {
 protected:
  // Each refused case below waits until this limit closes it, so 400 ms keeps six of them short
  // and well inside their 5000 ms.
  void TuneServer(NetLinkSettings& s) override { s.loginLimitMs = 400; }
};

TEST_F(OfficeLogin, OnlyTheProofForItsOwnChallengeLogsIn) {
  // Never logs in and only supplies another connection's challenge, which RawPeer keeps even if
  // the limit closes this connection during the cases.
  RawPeer other(port);
  ASSERT_TRUE(WaitUntil(all, [&] {
    other.Read(20);
    return !other.challenge.empty();
  }));
  const std::string key = test::kTestOfficeKey;
  struct Case {
    const char* host;
    std::function<std::string(const std::string& challenge)> login;
  } cases[] = {
      {"ohne", [](const std::string&) { return "1\t127.0.0.1\tohne"; }},
      {"leer", [](const std::string&) { return "1\t127.0.0.1\tleer\t"; }},
      {"falsch",
       [](const std::string& c) {
         return FormatLogin("127.0.0.1", "falsch",
                            LoginProof(std::string(64, '0'), c, "127.0.0.1", "falsch"));
       }},
      {"fremd",
       [&](const std::string&) {
         // The key is right but the challenge is the other connection's, so a proof made there
         // does not count here.
         return FormatLogin("127.0.0.1", "fremd",
                            LoginProof(key, other.challenge, "127.0.0.1", "fremd"));
       }},
      {"anders",
       [&](const std::string& c) {
         // The proof covers platzA while the message names anders: the host name is part of what
         // is proved.
         return FormatLogin("127.0.0.1", "anders", LoginProof(key, c, "127.0.0.1", "platzA"));
       }},
      {"schluessel",
       [&](const std::string&) { return FormatLogin("127.0.0.1", "schluessel", key); }},
  };
  for (const Case& c : cases) {
    RawPeer peer(port);
    ASSERT_TRUE(WaitUntil(all, [&] {
      peer.Read(20);
      return !peer.challenge.empty();
    })) << c.host;
    EXPECT_EQ(peer.challenge.size(), 32u);
    EXPECT_NE(peer.challenge, other.challenge) << "each connection its own";
    peer.Send(c.login(peer.challenge));
    EXPECT_TRUE(peer.ClosedWithin(5000)) << c.host << ": closed once its time is up";
    EXPECT_EQ(SlotOf(c.host), -1) << c.host;
  }
  RawPeer right(port);
  ASSERT_TRUE(right.SendLogin("richtig"));
  EXPECT_NE(right.challenge, other.challenge);
  bool answered = false;
  std::vector<std::string> heard;
  ASSERT_TRUE(WaitUntil(all, [&] {
    for (const std::string& m : right.Read(20)) {
      heard.push_back(m);
      answered |= m.rfind("3\t127.0.0.1\trichtig\t", 0) == 0;
    }
    return answered;
  }));
  // Slot 0 is A's, so slot 1 shows that none of the six refused logins used one up.
  EXPECT_EQ(SlotOf("richtig"), 1);
  for (const std::string& m : heard) EXPECT_EQ(m.find(key), std::string::npos) << m;
}

// A workstation with another office's key is not taken in; with the right key it is.
TEST_F(OfficeLogin, AWorkstationWithAnotherKeyGetsNoNumber) {
  test::Workstation stranger("fremd", 1, port);
  // The key has to be set before Start, which still succeeds; the refusal comes later, when the
  // server closes the connection.
  stranger.Tune([](NetLinkSettings& s) { s.officeKey = std::string(64, 'f'); });
  all.push_back(&stranger);
  ASSERT_TRUE(stranger.Start());
  ASSERT_TRUE(WaitUntil(all, [&] { return stranger.link->ServerLost(); }))
      << "closed by the server";
  EXPECT_EQ(stranger.link->OwnClientNumber(), 0);
  EXPECT_EQ(SlotOf("fremd"), -1);
  stranger.link->Shutdown();
  // The list belongs to the fixture and outlives stranger, so the pointer has to go before this
  // local is destroyed.
  all.pop_back();
}

}  // namespace
