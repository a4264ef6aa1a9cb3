// kalvo.NET decides the role: the named server that takes it is the server; everybody else is a
// client of the address written in it.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "messaging/InUseMarker.h"
#include "messaging/WorkstationIdentity.h"
#include "platform/FileLock.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

class InUseMarker : public test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    // The marker lies in the test's own directory and the identity is fixed, so the line a server
    // writes can be compared byte for byte.
    Paths().inUseMarkerPath = Dir().File("kalvo.NET");
    Net().ownAddress = "127.0.0.1";
    Net().ownHostName = "platz1";
  }
  void TearDown() override {
    // The hold belongs to the process, not to the fixture, so it is let go before the base class
    // tears down.
    SetInUseMarker(0);
    KalvoTest::TearDown();
  }
};

// A second process that holds the file until it is killed.
struct Holder {
  // Stays -1 when there is no pipe, and the destructor then signals nobody: kill with -1 would
  // reach every process this one may signal.
  pid_t pid = -1;
  explicit Holder(const std::string& path, const std::string& content) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      HeldFile held;
      char ok = held.Acquire(path, content, true) ? '1' : '0';
      (void)!::write(ready[1], &ok, 1);
      // The child must never return from here, or it would go on as a second run of the tests.
      for (;;) ::pause();
    }
    // Blocks until the child has tried to take the file, so the outcome is settled when the
    // constructor ends.
    char ok = 0;
    (void)!::read(ready[0], &ok, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    held = ok == '1';
  }
  ~Holder() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  bool held = false;
};

// Whether another process can take the file now.
bool SecondProcessTakes(const std::string& path) {
  pid_t pid = ::fork();
  if (pid == 0) {
    HeldFile held;
    ::_exit(held.Acquire(path) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Exit code 1 means taken; a child that was refused or died by a signal counts as not taken.
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(NamedServer, EmptyOrThisHostExactly) {
  // Case, leading backslashes and blanks do not matter, but the whole name must match: "platz10"
  // and "platz" both fail against "platz1". A host without a name matches no given server name.
  struct Case {
    const char* serverName;
    const char* host;
    bool server;
  } cases[] = {{"", "platz1", true},          {"platz1", "platz1", true},   {"PLATZ1", "platz1", true},
               {"\\\\platz1", "platz1", true}, {"platz10", "platz1", false}, {"platz", "platz1", false},
               {"platz1", "", false},         {"  ", "platz1", true}};
  for (const Case& c : cases) EXPECT_EQ(NamedServerIsThisHost(c.serverName, c.host), c.server) << c.serverName;
}

TEST_F(InUseMarker, TheServerHoldsItAndNoSecondProcessTakesIt) {
  DecideNetworkRole();
  EXPECT_EQ(Net().networkRole, 2);
  EXPECT_EQ(Net().serverAddress, "127.0.0.1");
  // The file holds address and host name, while the server's own serverAddress is the address
  // alone; a client takes over the whole line.
  EXPECT_EQ(test::ReadBytes(Paths().inUseMarkerPath), "127.0.0.1 platz1");
  EXPECT_FALSE(SecondProcessTakes(Paths().inUseMarkerPath));
  EXPECT_EQ(SetInUseMarker(0, true), 1);
  EXPECT_FALSE(FileExists(Paths().inUseMarkerPath)) << "the holder deletes it";
}

TEST_F(InUseMarker, AnInstanceThatCannotTakeItIsAClientOfItsLine) {
  Holder server(Paths().inUseMarkerPath, "10.0.0.1 buero");
  ASSERT_TRUE(server.held);
  DecideNetworkRole();
  EXPECT_EQ(Net().networkRole, 1);
  EXPECT_EQ(Net().serverAddress, "10.0.0.1 buero");
  EXPECT_EQ(test::ReadBytes(Paths().inUseMarkerPath), "10.0.0.1 buero");
}

TEST_F(InUseMarker, AClientBeforeItsNamedServerLeavesTheFileAlone) {
  Config().SERVERNAME = "buero";
  DecideNetworkRole();
  EXPECT_EQ(Net().networkRole, 1);
  EXPECT_EQ(Net().serverAddress, "") << "no server yet: nothing to connect to, not itself";
  EXPECT_FALSE(FileExists(Paths().inUseMarkerPath));

  // Written without a holder: the line alone gives the client its address when the role is decided
  // again.
  test::WriteBytes(Paths().inUseMarkerPath, "10.0.0.1 buero");
  DecideNetworkRole();
  EXPECT_EQ(Net().serverAddress, "10.0.0.1 buero");
  EXPECT_EQ(test::ReadBytes(Paths().inUseMarkerPath), "10.0.0.1 buero") << "not overwritten";
  EXPECT_TRUE(SecondProcessTakes(Paths().inUseMarkerPath)) << "and not held";
}

}  // namespace
