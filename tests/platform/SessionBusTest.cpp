#include <gtest/gtest.h>

#include <sys/socket.h>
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
  std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0) {
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

TEST(SessionBus, NamedByTheAddressOrByTheSocketInTheRuntimeFolder) {
  TempDir withSocket, withFile, empty;
  const int fd = ListenAt(withSocket.File("bus"));
  ASSERT_GE(fd, 0);
  kalvo::test::WriteBytes(withFile.File("bus"), "");
  struct Case {
    std::string address, runtime;
    bool named;
  } cases[] = {
      {"unix:path=/run/user/1000/bus", "", true},
      {"unix:path=/run/user/1000/bus", empty.Path(), true},
      {"", withSocket.Path(), true},
      {"", withFile.Path(), false},  // a plain file is no bus
      {"", empty.Path(), false},
      {"", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SessionBusNamed(c.address, c.runtime), c.named) << c.address << " | " << c.runtime;
  ::close(fd);
}
