/*
 * Runs the mail socket functions against real connections on the loopback address, with the test
 * itself playing the peer through plain system calls. A test opens a Listener, connects to its
 * port with ConnectTo and takes the other end with Accept; from then on it decides when the peer
 * sends, stays silent or closes. Where a wait has to end, the elapsed time is checked too, because
 * the return value alone does not tell a time limit from a closed connection.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "messaging/MailSocket.h"
#include "support/TestSupport.h"

using namespace kalvo;
using SteadyClock = std::chrono::steady_clock;

namespace {

// A listening socket on a free port of 127.0.0.1.
struct Listener {
  Listener() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system pick a free one; getsockname then reads back which it was.
    sockaddr_in a = Loopback(0);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~Listener() { ::close(fd); }
  // The bounded poll turns a connection that never comes into -1, where a bare accept would hang
  // the test.
  int Accept(int seconds = 5) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, seconds * 1000) <= 0) return -1;
    return ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
  }
  static sockaddr_in Loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    return a;
  }
  int fd;
  int port;
};

// Gives the connected socket, or -1 with the socket already closed, so a caller has nothing to
// clean up after a failure. A limit of 0 means none.
int ConnectTo(int port, int limit) {
  int s = SockCreate(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a = Listener::Loopback(port);
  if (SockConnect(s, reinterpret_cast<sockaddr*>(&a), sizeof a, limit) != 0) {
    SockClose(s, true);
    return -1;
  }
  return s;
}

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

class MailSocket : public kalvo::test::KalvoTest {};

TEST_F(MailSocket, ConnectSucceedsWithoutLimitAndFailsWhenRefused) {
  Listener listener;
  int s = ConnectTo(listener.port, 0);
  ASSERT_GE(s, 0);
  int peer = listener.Accept();
  ASSERT_GE(peer, 0);
  ::close(peer);
  SockClose(s, true);

  int closedPort;
  {
    // The inner block closes this listener at once, which leaves a port number nobody listens on.
    Listener gone;
    closedPort = gone.port;
  }
  EXPECT_EQ(ConnectTo(closedPort, 2), -1);
}

TEST_F(MailSocket, SilentPeerEndsAReceiveAfterTheLimit) {
  Listener listener;
  int s = ConnectTo(listener.port, 2);
  ASSERT_GE(s, 0);
  int peer = listener.Accept();
  char buf[16];
  auto start = SteadyClock::now();
  // A timeout gives 0, just as a closed peer does below; the measured second shows that it really
  // waited. The lower bound of 0.9 allows for timer tolerance.
  EXPECT_EQ(SockRecv(s, buf, sizeof buf, 0, 1), 0);
  EXPECT_GE(SecondsSince(start), 0.9);
  EXPECT_LT(SecondsSince(start), 3.0);

  // Data that is there is returned; a peer that closes gives 0.
  ASSERT_EQ(::send(peer, "220 x\r\n", 7, MSG_NOSIGNAL), 7);
  EXPECT_EQ(SockRecv(s, buf, sizeof buf, 0, 1), 7);
  ::close(peer);
  EXPECT_EQ(SockRecv(s, buf, sizeof buf, 0, 1), 0);
  SockClose(s, true);
}

TEST_F(MailSocket, AbortCheckEndsAWaitWithoutLimit) {
  Listener listener;
  int s = ConnectTo(listener.port, 2);
  ASSERT_GE(s, 0);
  int peer = listener.Accept();
  // A lambda handed over as a plain function pointer cannot capture, so the counter is static; it
  // is reset in case the test runs again in the same process.
  static std::atomic<int> calls;
  calls = 0;
  // The first two checks return 0 and let the wait go on, the third returns -1 and ends it,
  // although the receive below has no limit of its own.
  ASSERT_EQ(SockInit(nullptr, [](void*) { return ++calls >= 3 ? -1 : 0; }, nullptr), 1);
  char buf[16];
  auto start = SteadyClock::now();
  EXPECT_EQ(SockRecv(s, buf, sizeof buf, 0, 0), 0);
  EXPECT_LT(SecondsSince(start), 3.0);
  // The callback would go on answering -1 in later tests if it stayed registered; the check after
  // this shows that it is gone.
  SockCleanup();
  EXPECT_EQ(SockCheckAbort(), 0);
  ::close(peer);
  SockClose(s, true);
}

TEST_F(MailSocket, SendAllDeliversEveryByteAndStopsAtAStalledPeer) {
  Listener listener;
  int s = ConnectTo(listener.port, 2);
  ASSERT_GE(s, 0);
  int peer = listener.Accept();
  std::string data;
  // The repeating alphabet makes lost or swapped pieces show up in the comparison, not just a
  // wrong length.
  for (int i = 0; i < 300000; ++i) data += char('a' + i % 26);
  std::string received;
  // The peer has to read while the send is running, or the buffers could fill and stall it. The
  // received text is compared only after the join.
  std::thread reader([&] {
    char buf[8192];
    while (received.size() < data.size()) {
      ssize_t n = ::recv(peer, buf, sizeof buf, 0);
      if (n <= 0) break;
      received.append(buf, size_t(n));
    }
  });
  EXPECT_EQ(SockSendAll(s, data.data(), data.size(), 0, 5), long(data.size()));
  reader.join();
  EXPECT_EQ(received, data);

  // A peer that reads nothing fills the buffers; the limit ends the send.
  std::string big(64 * 1024 * 1024, 'x');
  auto start = SteadyClock::now();
  long sent = SockSendAll(s, big.data(), big.size(), 0, 1);
  EXPECT_LT(sent, long(big.size()));
  EXPECT_LT(SecondsSince(start), 4.0);
  ::close(peer);
  SockClose(s, true);
}

// The peer talks for about 5 * 100 ms and then waits for our end of stream. The close therefore
// has to stop sending first and keep reading until the peer closes; if it did not stop sending,
// the two sides would wait for each other.
TEST_F(MailSocket, GracefulCloseReadsWhatThePeerStillSends) {
  Listener listener;
  int s = ConnectTo(listener.port, 2);
  ASSERT_GE(s, 0);
  int peer = listener.Accept();
  std::atomic<bool> sawEnd{false};
  std::thread talker([&] {
    for (int i = 0; i < 5; ++i) {
      ::send(peer, "noch etwas\r\n", 12, MSG_NOSIGNAL);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    char buf[16];
    sawEnd = ::recv(peer, buf, sizeof buf, 0) == 0;  // our side stopped sending
    ::close(peer);
  });
  auto start = SteadyClock::now();
  EXPECT_EQ(SockClose(s, false), 0);
  talker.join();
  EXPECT_TRUE(sawEnd);
  EXPECT_LT(SecondsSince(start), 3.0);
}

TEST_F(MailSocket, ResolvesDottedAddressesAndNames) {
  EXPECT_FALSE(SockResolve("127.0.0.1", 25).empty());
  EXPECT_FALSE(SockResolve("localhost", 25).empty());
  // An empty host and port 0 both give an empty list, so a caller can test for that alone.
  EXPECT_TRUE(SockResolve("", 25).empty());
  EXPECT_TRUE(SockResolve("127.0.0.1", 0).empty());
}

}  // namespace
