// The mailbox check against the real POP3 server (dovecot on 127.0.0.1, started by the test
// script), and against a scripted peer for what a real server never does: a refusing greeting,
// silence, an endless line.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "messaging/LoopbackListener.h"
#include "messaging/MailSocket.h"
#include "messaging/Pop3.h"
#include "messaging/Pop3TestMailbox.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// One connection on 127.0.0.1 answered from a script: "greeting" and one reply per command word
// (default "+OK", but "-ERR" to CAPA, as from an old server); "<silent>" answers nothing.
using Script = std::map<std::string, std::string>;

class ScriptedPop3Peer {
 public:
  explicit ScriptedPop3Peer(Script script) : script_(std::move(script)) {
    listener_ = kalvo::test::ListenOnLoopback(port_);
    thread_ = std::thread([this] { Run(); });
  }
  ~ScriptedPop3Peer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  int Port() const { return port_; }
  std::vector<std::string> Commands() {
    std::lock_guard lock(mutex_);
    return commands_;
  }

 private:
  void Send(int fd, const std::string& reply) {
    if (reply == "<silent>") return;
    std::string line = reply + "\r\n";
    ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
  }
  std::string Reply(const std::string& key) {
    auto it = script_.find(key);
    if (it == script_.end()) return key == "CAPA" ? "-ERR" : "+OK";
    return it->second;
  }
  void Run() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int fd = -1;
    while (fd < 0 && !stop_ && std::chrono::steady_clock::now() < until) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) fd = ::accept(listener_, nullptr, nullptr);
    }
    if (fd < 0) return;
    Send(fd, Reply("greeting"));
    std::string pending;
    while (!stop_ && std::chrono::steady_clock::now() < until) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[512];
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      pending.append(buf, size_t(n));
      size_t end;
      while ((end = pending.find("\r\n")) != std::string::npos) {
        std::string line = pending.substr(0, end);
        pending.erase(0, end + 2);
        {
          std::lock_guard lock(mutex_);
          commands_.push_back(line);
        }
        Send(fd, Reply(line.substr(0, line.find(' '))));
      }
    }
    ::close(fd);
  }

  std::map<std::string, std::string> script_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> commands_;
  std::thread thread_;
};

class Pop3Check : public kalvo::test::KalvoTest {
 protected:
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const PromptRequest& r : Prompter().Transcript()) texts.push_back(r.text);
    return texts;
  }
  static std::vector<std::string> Args(const std::string& user, const std::string& password,
                                       int port, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"getmail", "127.0.0.1", user, password, "-p",
                                      std::to_string(port)};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }
};

TEST_F(Pop3Check, CountsTheWaitingMessagesOfTheRealServer) {
  kalvo::test::Pop3TestMailbox box;
  if (!box.Available()) GTEST_SKIP() << "no POP3 test server (scripts/test.sh starts dovecot)";
  Pop3CheckResult empty = Pop3CheckMailbox(Args(box.User(), box.Password(), box.Port()));
  EXPECT_FALSE(empty.Failed());
  EXPECT_EQ(empty.messages, 0);
  box.Deliver("From: a@example.test\r\nSubject: eins\r\n\r\nText\r\n");
  box.Deliver("From: b@example.test\r\nSubject: zwei\r\n\r\nText\r\n");
  Pop3CheckResult two = Pop3CheckMailbox(Args(box.User(), box.Password(), box.Port()));
  EXPECT_FALSE(two.Failed());
  EXPECT_EQ(two.messages, 2);
  EXPECT_EQ(box.Count(), 2) << "the check leaves the messages where they are";
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Pop3Check, AWrongPasswordIsALogonFailureThatNeverShowsThePassword) {
  kalvo::test::Pop3TestMailbox box;
  if (!box.Available()) GTEST_SKIP() << "no POP3 test server (scripts/test.sh starts dovecot)";
  Pop3CheckResult r = Pop3CheckMailbox(Args(box.User(), "Falsch-Geheim-42", box.Port()));
  EXPECT_EQ(r.failure, Pop3Failure::Logon);
  EXPECT_EQ(r.logon.Kind(), FailureKind::Unreachable);
  EXPECT_EQ(r.logon.Message(), "cannot login \"" + box.User() + "\" to \"127.0.0.1\" on port " +
                                   std::to_string(box.Port()) + "\n");
  EXPECT_EQ(r.logon.Message().find("Falsch"), std::string::npos);
  EXPECT_TRUE(Shown().empty()) << "the server round tells it";
}

TEST_F(Pop3Check, StatReplyGivesCountAndSizeInAnyCase) {
  ScriptedPop3Peer peer(Script{{"STAT", "+ok 2 3410"}});
  Pop3CheckResult r = Pop3CheckMailbox(Args("jobs", "geheim", peer.Port()));
  EXPECT_FALSE(r.Failed());
  EXPECT_EQ(r.messages, 2);
  EXPECT_EQ(peer.Commands(),
            (std::vector<std::string>{"CAPA", "USER jobs", "PASS geheim", "STAT", "QUIT"}));
}

TEST_F(Pop3Check, FailuresTellTheirStep) {
  struct Case {
    Script script;
    Pop3Failure failure;
    std::vector<std::string> commands;
  } cases[] = {
      {{{"greeting", "-ERR go away"}}, Pop3Failure::Logon, {"QUIT"}},
      {{{"PASS", "-ERR wrong"}}, Pop3Failure::Logon, {"CAPA", "USER jobs", "PASS geheim", "QUIT"}},
      {{{"STAT", "-ERR busy"}}, Pop3Failure::Stat,
       {"CAPA", "USER jobs", "PASS geheim", "STAT", "QUIT"}},
      {{{"STAT", "+OK no numbers"}}, Pop3Failure::Stat,
       {"CAPA", "USER jobs", "PASS geheim", "STAT", "QUIT"}},
  };
  for (const Case& c : cases) {
    ScriptedPop3Peer peer(c.script);
    EXPECT_EQ(Pop3CheckMailbox(Args("jobs", "geheim", peer.Port())).failure, c.failure);
    EXPECT_EQ(peer.Commands(), c.commands) << "no USER after a refusing greeting";
  }
  EXPECT_EQ(Pop3CheckMailbox({"getmail", "127.0.0.1", "jobs"}).failure,
            Pop3Failure::TooFewArguments);
}

// The test server offers STLS with a certificate from the authority SSL_CERT_FILE names.
TEST_F(Pop3Check, TheRealServerIsReachedOverTlsAndAnUntrustedOneGetsNoPassword) {
  kalvo::test::Pop3TestMailbox box;
  if (!box.Available()) GTEST_SKIP() << "no POP3 test server (scripts/test.sh starts dovecot)";
  const char* trusted = std::getenv("SSL_CERT_FILE");
  ASSERT_TRUE(trusted) << "the test script names its certificate authority";
  const std::string log = std::string(std::getenv("KALVO_POP3_DIR")) + "/dovecot.log";
  auto logins = [&] {
    std::string text = ReadFileBytes(log).value_or(""), needle = "Login: user=<" + box.User() + ">";
    std::vector<std::string> found;
    for (const std::string& line : SplitLines(text))
      if (line.find(needle) != std::string::npos) found.push_back(line);
    return found;
  };
  box.Deliver("From: a@example.test\r\nSubject: eins\r\n\r\nText\r\n");
  EXPECT_EQ(Pop3CheckMailbox(Args(box.User(), box.Password(), box.Port())).messages, 1);
  EXPECT_TRUE(Shown().empty());
  // The server writes its log a moment after the login; wait for the line, bounded.
  for (int i = 0; i < 200 && logins().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_EQ(logins().size(), 1u);
  EXPECT_NE(logins()[0].find(", TLS"), std::string::npos) << logins()[0];

  // A store that does not know the authority: the certificate is refused, nothing is sent after.
  const std::string saved = trusted, empty = Dir().File("leer.pem");
  kalvo::test::WriteBytes(empty, "");
  ::setenv("SSL_CERT_FILE", empty.c_str(), 1);
  Pop3CheckResult r = Pop3CheckMailbox(Args(box.User(), box.Password(), box.Port()));
  ::setenv("SSL_CERT_FILE", saved.c_str(), 1);
  EXPECT_EQ(r.failure, Pop3Failure::Logon);
  EXPECT_NE(r.logon.Message().find("Das Zertifikat des Mailservers \"127.0.0.1\" wurde nicht anerkannt"),
            std::string::npos)
      << r.logon.Message();
  EXPECT_EQ(r.logon.Message().find(box.Password()), std::string::npos);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(logins().size(), 1u) << "no second login";
}

// A server that offers STLS and then does not speak TLS, or slips lines in ahead of it, never
// sees USER or PASS: the dialogue does not fall back to plain text.
TEST_F(Pop3Check, AnOfferedSecureChannelThatFailsEndsTheDialogue) {
  const Script scripts[] = {
      {{"CAPA", "+OK\r\nSTLS\r\n."}},
      {{"CAPA", "+OK\r\nUSER\r\nSTLS\r\n."}, {"STLS", "+OK\r\n+OK eingeschoben"}},
  };
  for (const Script& script : scripts) {
    Prompter().ClearTranscript();
    ScriptedPop3Peer peer(script);
    Pop3CheckResult r = Pop3CheckMailbox(Args("jobs", "geheim", peer.Port(), {"-t", "1"}));
    EXPECT_EQ(r.failure, Pop3Failure::Logon);
    EXPECT_EQ(peer.Commands(), (std::vector<std::string>{"CAPA", "STLS"}));
    EXPECT_NE(r.logon.Message().find("verschlüsselte Verbindung"), std::string::npos)
        << r.logon.Message();
    EXPECT_TRUE(Shown().empty());
  }
}

TEST_F(Pop3Check, ASilentServerEndsTheCheckAfterTheTimeOut) {
  ScriptedPop3Peer peer(Script{{"greeting", "<silent>"}});
  Pop3CheckResult r = Pop3CheckMailbox(Args("jobs", "geheim", peer.Port(), {"-t", "1"}));
  EXPECT_EQ(r.failure, Pop3Failure::Logon);
  EXPECT_EQ(peer.Commands(), std::vector<std::string>{"QUIT"});
}

TEST_F(Pop3Check, OptionsTakeTheirValueUnlessItIsAnotherOption) {
  ScriptedPop3Peer peer(Script{{"STAT", "+OK 1 10"}});
  // "-t" takes "-p" as no value and skips it; "995" alone is no option: the port stays.
  Pop3CheckResult r = Pop3CheckMailbox({"getmail", "127.0.0.1", "jobs", "geheim", "-t", "-p",
                                        "995", "-p", std::to_string(peer.Port()), "-x"});
  EXPECT_EQ(r.messages, 1);
}

// Each message's ID from UIDL; a listing that does not name each message once, or a server
// without UIDL, gives the numbers instead, never a message twice or none.
TEST_F(Pop3Check, TheListingNamesEachWaitingMessageOnce) {
  struct Case {
    const char* uidl;
    std::vector<std::string> ids;
  } cases[] = {
      {"+OK\r\n1 aa\r\n2 bb\r\n.", {"aa", "bb"}},
      {"+OK\r\n2 bb\r\n1 aa\r\n.", {"aa", "bb"}},
      {"-ERR unknown command", {"Nr. 1", "Nr. 2"}},
      {"+OK\r\n1 aa\r\n1 bb\r\n.", {"Nr. 1", "Nr. 2"}},
      {"+OK\r\n1 aa\r\n.", {"Nr. 1", "Nr. 2"}},
      {"+OK\r\n1 aa\r\n2 bb\r\n3 cc\r\n.", {"Nr. 1", "Nr. 2"}},
      {"+OK\r\n1 aa\r\n2\r\n.", {"Nr. 1", "Nr. 2"}},
  };
  for (const Case& c : cases) {
    ScriptedPop3Peer peer(
        Script{{"STAT", "+OK 2 20"}, {"LIST", "+OK\r\n1 8\r\n2 12\r\n."}, {"UIDL", c.uidl}});
    const auto listed = Pop3ListMessages("127.0.0.1", peer.Port(), "jobs", "geheim", 1);
    ASSERT_TRUE(listed) << c.uidl;
    std::vector<std::string> ids;
    std::vector<long long> sizes;
    for (const Pop3Message& m : *listed) {
      EXPECT_EQ(m.number, int(ids.size()) + 1);
      ids.push_back(m.id);
      sizes.push_back(m.size);
    }
    EXPECT_EQ(ids, c.ids) << c.uidl;
    EXPECT_EQ(sizes, (std::vector<long long>{8, 12})) << c.uidl;
  }
  ScriptedPop3Peer refusing(Script{{"PASS", "-ERR wrong"}});
  EXPECT_FALSE(Pop3ListMessages("127.0.0.1", refusing.Port(), "jobs", "geheim", 1));
}

// The counts a server gives are bounds to check, never sizes to make room for: a count of two
// thousand million waiting messages lists the messages the server names, and a listing that
// names a message beyond the count (or one twice) is not believed.
TEST_F(Pop3Check, TheServersCountIsABoundAndNeverASize) {
  struct Case {
    const char *stat, *list;
    bool believed;
    std::vector<int> numbers;
  } cases[] = {
      {"+OK 2000000000 1", "+OK\r\n1 120\r\n.", true, {1}},
      {"+OK 2147483647 3", "+OK\r\n2 120\r\n7 9\r\n.", true, {2, 7}},
      // A count no int holds counts as none.
      {"+OK 99999999999 1", "+OK\r\n1 120\r\n.", true, {}},
      {"+OK 1 120", "+OK\r\n1 120\r\n2 120\r\n.", false, {}},
      {"+OK 2 240", "+OK\r\n1 120\r\n1 120\r\n.", false, {}},
  };
  for (const Case& c : cases) {
    ScriptedPop3Peer peer(
        Script{{"STAT", c.stat}, {"LIST", c.list}, {"UIDL", "+OK\r\n1 aa\r\n2 bb\r\n7 cc\r\n."}});
    const auto listed = Pop3ListMessages("127.0.0.1", peer.Port(), "jobs", "geheim", 1);
    std::vector<int> numbers;
    for (const Pop3Message& m : listed.value_or(std::vector<Pop3Message>{}))
      numbers.push_back(m.number);
    EXPECT_EQ(listed.has_value(), c.believed) << c.stat << " / " << c.list;
    EXPECT_EQ(numbers, c.numbers) << c.stat << " / " << c.list;
  }
}

// A socket pair whose one end has sent the wire and closed for writing; the other end, not
// blocking, is read as a POP3 connection by whoever takes it. What is not taken is closed at the
// end.
class SentWire {
 public:
  explicit SentWire(const std::string& wire) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds_) != 0) return;
    sent_ = SockSetBlocking(fds_[0], false) == 0 &&
            ::send(fds_[1], wire.data(), wire.size(), 0) == ssize_t(wire.size()) &&
            ::shutdown(fds_[1], SHUT_WR) == 0;
  }
  ~SentWire() {
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  SentWire(const SentWire&) = delete;
  SentWire& operator=(const SentWire&) = delete;
  bool Sent() const { return sent_; }
  int TakeSocket() { return std::exchange(fds_[0], -1); }

 private:
  int fds_[2] = {-1, -1};
  bool sent_ = false;
};

TEST(Pop3LineReader, ALongLineIsCutAndItsRestIsTheNextLine) {
  const std::string longLine = "+OK " + std::string(2996, 'a');  // 3000 characters
  const std::string wire = longLine + "\r\n-ERR x\r\nhalb\rfertig\r\n";
  // A small ring wraps many times on the way.
  for (int size : {kPop3BufferSize, 7}) {
    SentWire sent(wire);
    ASSERT_TRUE(sent.Sent());
    auto buffer = SocketBufferCreate(sent.TakeSocket(), size);
    std::string reply;
    EXPECT_EQ(Pop3ReadReply(*buffer, &reply, 2), 1);
    EXPECT_EQ(reply, longLine.substr(0, 2046));
    EXPECT_EQ(Pop3ReadReply(*buffer, &reply, 2), 0) << "the rest of the line";
    EXPECT_EQ(reply, longLine.substr(2046));
    EXPECT_EQ(Pop3ReadReply(*buffer, &reply, 2), 0);
    EXPECT_EQ(reply, "-ERR x");
    EXPECT_TRUE(SocketBufferReadLine(*buffer, reply, 100, 2));
    EXPECT_EQ(reply, "halb\rfertig") << "a lone carriage return stays";
    EXPECT_FALSE(SocketBufferReadLine(*buffer, reply, 100, 2)) << "the end";
    EXPECT_EQ(SocketBufferFree(std::move(buffer), true), -1);
  }
}

// A line ends at CRLF however many CRs stand before it; those stay in the line, as text.
TEST(Pop3LineReader, ALineEndsAtCrLfWhateverCarriageReturnsComeBefore) {
  const std::string wire = "Hallo\r\r\n.\r\n\r\r\r\nx\ry\r\r\rz\r\n\r\n";
  const std::vector<std::string> lines = {"Hallo\r", ".", "\r\r", "x\ry\r\r\rz", ""};
  for (int size : {kPop3BufferSize, 3}) {
    SentWire sent(wire);
    ASSERT_TRUE(sent.Sent());
    auto buffer = SocketBufferCreate(sent.TakeSocket(), size);
    std::vector<std::string> read;
    std::string line;
    while (read.size() < 10 && SocketBufferReadLine(*buffer, line, 100, 2)) read.push_back(line);
    EXPECT_EQ(read, lines) << "ring of " << size;
    SocketBufferFree(std::move(buffer), true);
  }
}

}  // namespace
