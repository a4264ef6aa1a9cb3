// Ten clients each send 1000 notices through one server on 127.0.0.1; every client must receive
// every relay once and in the order its sender sent it. Prints the throughput, and how long
// socket objects take to stop.
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "network/LinkHarness.h"

namespace {

using Clock = std::chrono::steady_clock;
using kalvo::test::Workstation;
constexpr int kClients = 10;
constexpr int kNotices = 1000;
// Sender 3's notice 7 gets id 3000007; dividing gives back 3, the remainder 7. The sequence must
// stay below kPerSender, or it would run into the next sender's ids.
constexpr int kPerSender = 1000000;  // document id = sender * kPerSender + sequence

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Every sender's notices once each, in their order.
bool OnceInOrder(const std::vector<int>& ids) {
  std::map<int, int> last;
  for (int id : ids)
    if (id % kPerSender != ++last[id / kPerSender]) return false;
  // The loop cannot notice a sender that never arrived or one whose last notices are missing; the
  // two checks from here on do.
  if (last.size() != size_t(kClients)) return false;
  for (const auto& [sender, count] : last)
    if (count != kNotices) return false;
  return true;
}

}  // namespace

int main() {
  const std::string port = kalvo::test::FreePort();
  Workstation server("srv", 2, port);
  std::vector<std::unique_ptr<Workstation>> clients;
  std::vector<Workstation*> all = {&server};
  if (!server.Start()) return std::printf("the server cannot listen on port %s\n", port.c_str()), 1;
  for (int i = 0; i < kClients; ++i) {
    // Each client starts only once the server has a listener again for it to connect to.
    kalvo::test::WaitUntil(all, [&] { return server.link->HasListener(); });
    clients.push_back(std::make_unique<Workstation>("platz" + std::to_string(i), 1, port));
    all.push_back(clients.back().get());
    Workstation& c = *clients.back();
    // The client's number goes into every notice it sends, so sending waits until all clients have
    // theirs.
    if (!c.Start() || !kalvo::test::WaitUntil(all, [&] { return c.link->OwnClientNumber() >= 2; }))
      return std::printf("client %d has no number\n", i), 1;
  }

  const auto start = Clock::now();
  std::vector<std::thread> senders;
  for (int i = 0; i < kClients; ++i) {
    // The index is copied because the loop moves on while the thread runs; clients is shared by
    // reference and must not change until the join.
    senders.emplace_back([&, i] {
      kalvo::MultiUserLink& link = *clients[size_t(i)]->link;
      const kalvo::Announced self{"127.0.0.1", "platz" + std::to_string(i), 0, link.OwnClientNumber()};
      for (int seq = 1; seq <= kNotices; ++seq)
        link.SendNetMessage(kalvo::FormatDocumentsDeleted(self, i * kPerSender + seq));
    });
  }
  // 10 x 1000 = 10000 for the server and for each client, so a client's own notices must come back
  // to it too.
  const size_t expected = size_t(kClients) * kNotices;
  // This thread handles arrivals while the senders are still sending. If the limit runs out, the
  // run goes on and the order check below reports the shortfall.
  kalvo::test::WaitUntil(all, [&] {
    bool done = server.window.deleted.size() >= expected;
    for (auto& c : clients) done = done && c->window.deleted.size() >= expected;
    return done;
  }, 120000);
  // Taken before the join and the pause, so neither counts towards the throughput.
  const double seconds = Ms(Clock::now() - start) / 1000.0;
  for (auto& t : senders) t.join();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // nothing more may come
  // Collects whatever came during the pause, so that a late duplicate lands in the lists and fails
  // the check.
  for (Workstation* w : all) w->Drain();

  bool ok = OnceInOrder(server.window.deleted);
  for (auto& c : clients) ok = ok && OnceInOrder(c->window.deleted);
  std::printf("%d clients x %d notices through one server on 127.0.0.1 in %.3f s\n", kClients, kNotices, seconds);
  std::printf("  the server and every client received every notice once and in order: %s\n", ok ? "yes" : "NO");
  std::printf("  notices per second through the server: %.0f\n", double(expected) / seconds);
  std::printf("  relays per second delivered to the clients: %.0f\n", double(expected) * kClients / seconds);

  auto t0 = Clock::now();
  clients[0]->link->StopSocket(0);
  std::printf("stop of a connected client socket: %.1f ms\n", Ms(Clock::now() - t0));
  t0 = Clock::now();
  server.link->StopSocket(server.link->CurrentSocket());
  std::printf("stop of the listening server socket: %.1f ms\n", Ms(Clock::now() - t0));
  t0 = Clock::now();
  for (auto& c : clients) c->link->Shutdown();
  server.link->Shutdown();
  std::printf("shutdown of all %d workstations: %.1f ms\n", kClients + 1, Ms(Clock::now() - t0));
  // Only delivery decides the exit code; the times are just printed.
  return ok ? 0 : 1;
}
