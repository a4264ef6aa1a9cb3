/*
 * Checks which sources make a session bus count as reachable: a given address, a socket named
 * "bus" in the runtime folder, or an executable dbus-launch in a folder of the search path. One of
 * them is enough. The folders are set up first, and then a table combines them.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "platform/SessionBus.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::TempDir;

namespace {

// A listening socket at path, as a bus daemon leaves it; closed with the returned descriptor.
int ListenAt(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  // The struct starts zeroed and the copy leaves out its last byte, so the path ends in a zero
  // byte.
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TEST(SessionBus, ReachedByTheAddressTheRuntimeFoldersSocketOrDbusLaunch) {
  TempDir withSocket, withFile, empty, launcher;
  const int fd = ListenAt(withSocket.File("bus"));
  ASSERT_GE(fd, 0);
  kalvo::test::WriteBytes(withFile.File("bus"), "");
  kalvo::test::WriteBytes(launcher.File("dbus-launch"), "#!/bin/sh\n");
  ::chmod(launcher.File("dbus-launch").c_str(), 0755);
  kalvo::test::WriteBytes(withFile.File("dbus-launch"), "");  // not executable
  // An existing folder that holds neither a socket nor dbus-launch. Put first in a search path, it
  // shows that later entries are looked at too.
  const std::string none = empty.Path();
  struct Case {
    std::string address, runtime, path;
    bool reachable;
  } cases[] = {
      {"unix:path=/run/user/1000/bus", "", "", true},
      {"unix:path=/run/user/1000/bus", none, none, true},
      {"", withSocket.Path(), none, true},
      {"", withFile.Path(), none, false},  // a plain file is no bus
      {"", none, none + ":" + launcher.Path(), true},
      {"", none, withFile.Path(), false},
      {"", none, "", false},
      {"", "", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SessionBusReachable(c.address, c.runtime, c.path), c.reachable)
        << c.address << " | " << c.runtime << " | " << c.path;
  ::close(fd);
}
