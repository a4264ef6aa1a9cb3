// The socket objects on real sockets of 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "messaging/network/CSocketManager.h"
#include "network/LinkHarness.h"

using namespace kalvo;

namespace {

// Records what a socket object hands up, from its receive thread.
class Recorder : public SocketOwner {
 public:
  // The receive thread writes here while the test thread polls, hence the lock. The socket object
  // is not recorded, so two managers sharing one Recorder cannot be told apart.
  void HandleText(CSocketManager&, const std::string& text) override {
    std::lock_guard<std::mutex> lock(mutex);
    texts.push_back(text);
  }
  // The codes seen in these tests are 0 for an accepted connection, 2 for one the other side ended
  // and 3 for an empty datagram; their order is kept.
  void OnSocketEvent(CSocketManager&, int code) override {
    std::lock_guard<std::mutex> lock(mutex);
    events.push_back(code);
  }
  // Hands out a copy made under the lock, so the caller can compare or index it while the receive
  // thread goes on adding.
  std::vector<std::string> Texts() {
    std::lock_guard<std::mutex> lock(mutex);
    return texts;
  }
  std::vector<int> Events() {
    std::lock_guard<std::mutex> lock(mutex);
    return events;
  }
  std::mutex mutex;
  std::vector<std::string> texts;
  std::vector<int> events;
};

// Polls for at least 5 s (1000 rounds of 5 ms) before giving up, so something that never happens
// fails the test instead of hanging it.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// A NUL ends each message on the wire, so it is appended here and counts in the length sent.
long SendText(CSocketComm& s, const std::string& text) {
  std::string bytes = text;
  bytes.push_back('\0');
  return s.Send(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 1000);
}

// A plain datagram socket of 127.0.0.1 with its own port.
struct UdpPeer {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  UdpPeer() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port stays 0, so bind lets the system pick a free one; each open peer thus has a sender
    // address of its own.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // After 2 s without a datagram recv fails and Receive returns an empty string, so a missing
    // reflection shows as a failed comparison.
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  }
  ~UdpPeer() { ::close(fd); }
  void SendTo(const std::string& port, const std::string& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(std::stoi(port)));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  std::string Receive() {
    char buf[1024];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
  }
};

TEST(SocketComm, PortsAndAddresses) {
  struct Port {
    const char* text;
    int number;
  } ports[] = {{"2000", 2000}, {"70000", 70000 & 0xFFFF}, {"0", 0}, {"kein-dienst-dieses-namens", 0}, {"", 0}};
  // Numbers are cut to 16 bits, so 70000 becomes 70000 - 65536 = 4464. A name that is no known
  // service gives 0, the port that CreateSocket and Connect refuse below.
  for (const Port& p : ports) EXPECT_EQ(CSocketComm::GetPortNumber(p.text), p.number) << p.text;
  EXPECT_EQ(CSocketComm::ResolveHostAddress("127.0.0.1"), 0x7F000001u);
  EXPECT_EQ(CSocketComm::ResolveHostAddress("255.255.255.255"), 0xFFFFFFFFu);
  // A name that cannot be resolved gives the same value as the broadcast address above, so the
  // result alone does not tell them apart.
  EXPECT_EQ(CSocketComm::ResolveHostAddress("gibt-es-nicht.invalid"), 0xFFFFFFFFu);

  CSocketComm s;
  s.SetBindAddress("127.0.0.1");
  EXPECT_FALSE(s.CreateSocket("0", AF_INET, SOCK_STREAM, 4));
  EXPECT_FALSE(s.Connect("127.0.0.1", "0", AF_INET, SOCK_STREAM));
  EXPECT_FALSE(s.Connect("", test::FreePort(), AF_INET, SOCK_STREAM)) << "no server named";
  EXPECT_FALSE(s.Connect("gibt-es-nicht.invalid", "2000", AF_INET, SOCK_STREAM));
  EXPECT_FALSE(s.IsOpen());
}

TEST(SocketComm, ATcpServerObjectServesOneConnection) {
  const std::string port = test::FreePort();
  Recorder server, client;
  CSocketManager listening(&server, 0), connecting(&client, 0), second(&client, 1);
  listening.SetServer(true);
  listening.SetBindAddress("127.0.0.1");
  ASSERT_TRUE(listening.CreateSocket(port, AF_INET, SOCK_STREAM, CSocketComm::kOptionReuseAddress));
  ASSERT_TRUE(listening.StartThread());
  ASSERT_TRUE(connecting.Connect("127.0.0.1", port, AF_INET, SOCK_STREAM));
  ASSERT_TRUE(connecting.StartThread());
  // Event 0 has to be awaited before the second connect: until the first is accepted, the
  // listening socket could still take another.
  ASSERT_TRUE(Eventually([&] { return server.Events() == std::vector<int>{0}; }));
  EXPECT_TRUE(listening.IsConnected());
  EXPECT_FALSE(second.Connect("127.0.0.1", port, AF_INET, SOCK_STREAM)) << "the listening socket is gone";

  // A message longer than one read, and two in one send, arrive whole.
  const std::string longText = "9\t127.0.0.1\tplatz\t" + std::string(300, 'l');
  EXPECT_GT(SendText(connecting, longText), 0);
  // The length of 12 covers 11 characters and the NUL; without it each string would stop before
  // its NUL and the two messages would run together.
  std::string two = std::string("6\ta\tb\t0\t2\t1\0", 12) + std::string("6\ta\tb\t0\t2\t2\0", 12);
  EXPECT_EQ(connecting.Send(reinterpret_cast<const unsigned char*>(two.data()), two.size(), 1000), long(two.size()));
  ASSERT_TRUE(Eventually([&] { return server.Texts().size() == 3; })) << ::testing::PrintToString(server.Texts());
  EXPECT_EQ(server.Texts()[0], longText);
  EXPECT_EQ(server.Texts()[2], "6\ta\tb\t0\t2\t2");

  // The client goes: the server object's thread ends by itself and reports it.
  connecting.Stop();
  EXPECT_FALSE(connecting.IsStarted());
  ASSERT_TRUE(Eventually([&] { return server.Events() == std::vector<int>{0, 2}; }));
  listening.Stop();
  EXPECT_FALSE(listening.IsOpen());
  EXPECT_TRUE(client.Events().empty()) << "a stop reports nothing";
}

TEST(SocketComm, StopEndsAThreadThatWaitsForAConnection) {
  Recorder owner;
  CSocketManager s(&owner, 0);
  s.SetServer(true);
  s.SetBindAddress("127.0.0.1");
  ASSERT_TRUE(s.CreateSocket(test::FreePort(), AF_INET, SOCK_STREAM, 4));
  ASSERT_TRUE(s.StartThread());
  // No client ever connects, so Stop itself has to end the wait; the thread already counts as not
  // started when it returns.
  s.Stop();
  EXPECT_FALSE(s.IsStarted());
  EXPECT_FALSE(s.IsOpen());
  EXPECT_TRUE(owner.Events().empty());
}

TEST(SocketComm, TheDatagramServerReflectsToItsTenPeers) {
  const std::string port = test::FreePort(SOCK_DGRAM);
  Recorder owner;
  CSocketManager server(&owner, 0);
  server.SetServer(true);
  server.SetAddressHeader(true);
  server.SetBindAddress("127.0.0.1");
  ASSERT_TRUE(server.CreateSocket(port, AF_INET, SOCK_DGRAM, CSocketComm::kOptionBroadcast));
  ASSERT_TRUE(server.StartThread());

  std::vector<std::unique_ptr<UdpPeer>> peers;
  for (int i = 0; i < 11; ++i) peers.push_back(std::make_unique<UdpPeer>());
  for (int i = 0; i < 10; ++i) {
    peers[size_t(i)]->SendTo(port, std::string("1\tp\0", 4));
    ASSERT_TRUE(Eventually([&] { return server.PeerCount() == size_t(i + 1); }));
    // Each datagram goes back to every peer known so far, its sender included: when peer 2 joins,
    // peers 0 to 2 get one copy each. Reading exactly one per round leaves the queues empty for
    // the check after the loop.
    for (int j = 0; j <= i; ++j) EXPECT_EQ(peers[size_t(j)]->Receive(), std::string("1\tp\0", 4)) << "peer " << j;
  }
  peers[10]->SendTo(port, std::string("9\telfter\0", 9));
  peers[0]->SendTo(port, std::string(500, 'x'));     // oversized: dropped, the socket goes on
  peers[0]->SendTo(port, std::string());              // empty: event 3
  peers[1]->SendTo(port, std::string("9\tzwei\0", 7));
  EXPECT_EQ(peers[0]->Receive(), std::string("9\tzwei\0", 7)) << "the eleventh and the oversized were not passed on";
  // Ten logins and zwei make 11 texts; the eleventh peer's, the oversized and the empty datagram
  // add none.
  ASSERT_TRUE(Eventually([&] { return owner.Events() == std::vector<int>{3} && owner.Texts().size() == 11; }));
  EXPECT_EQ(server.PeerCount(), 10u);
  EXPECT_EQ(owner.Texts().back().substr(0, 10), "127.0.0.1 ") << "the sender in front of the text";
  EXPECT_NE(owner.Texts().back().find(">9\tzwei"), std::string::npos);
  server.Stop();
}

}  // namespace
