// The client list after a login and the lock changes of the others reach every workstation in
// the order the server's table took them: whatever changes while the list is on its way, each
// workstation ends with the server's locks. Real links and raw TCP peers on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>

#include "network/LinkHarness.h"

using namespace kalvo;
using kalvo::test::RawPeer;
using kalvo::test::WaitUntil;
using kalvo::test::Workstation;

namespace {

// Document and holder of every lock, slots in order and the server's last.
std::vector<std::pair<int, int>> LocksOf(const ClientTable& t) {
  std::vector<std::pair<int, int>> locks;
  for (const LockMark& m : t.AllLocks()) locks.emplace_back(m.document, m.holder);
  return locks;
}

// What a row shows in the lock column: its mark, or its number when it was never marked.
std::string Shown(Workstation& w, int document) {
  auto it = w.window.marks.find(document);
  return it == w.window.marks.end() ? std::to_string(document) : it->second;
}

std::string LockText(const std::string& host, int lock, int release) {
  return "7\t127.0.0.1\t" + host + "\t0\t0\t" + std::to_string(lock) + "\t" + std::to_string(release);
}

// A logged-in raw peer that changes its lock over and over on a thread of its own until it is
// told to stop, and keeps reading so that the server does not drop it.
class Hammer {
 public:
  Hammer(std::unique_ptr<RawPeer> peer, std::string host, int firstDocument)
      : peer_(std::move(peer)), host_(std::move(host)), first_(firstDocument) {}
  ~Hammer() {
    stop_ = true;
    Join();
  }
  void Start() {
    stop_ = false;
    stopped_ = false;
    thread_ = std::thread([this] {
      for (int k = 0; !stop_; ++k) {
        peer_->Send(k % 4 == 3 ? LockText(host_, -1, first_) : LockText(host_, first_ + k % 16, -1));
        peer_->Discard();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      stopped_ = true;
    });
  }
  void Stop() { stop_ = true; }
  bool Stopped() const { return stopped_; }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }
  RawPeer& Peer() { return *peer_; }
  const std::string& Host() const { return host_; }

 private:
  std::unique_ptr<RawPeer> peer_;
  std::string host_;
  int first_;
  std::atomic<bool> stop_{false}, stopped_{true};
  std::thread thread_;
};

class ClientListOrder : public test::OfficeTest {
 protected:
  // The moment the list is built: the test changes the table then, once per armed login.
  void TuneServer(NetLinkSettings& s) override {
    s.clientListBuilt = [this] {
      if (armed.exchange(false)) AtListBuilt();
    };
  }

  enum class Change { Lock, Release, Drop };
  // The hammers stop; the last peer moves its lock, gives it up or goes. With the list already built the
  // change must not reach the table before the list is on its way: the wait gives it the chance.
  void AtListBuilt() {
    for (auto& h : hammers) h->Stop();
    for (int i = 0; i < 400 && !AllStopped(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (change == Change::Lock) {
      last->Send(LockText("letzter", -1, 70));
      last->Send(LockText("letzter", 71, -1));
    }
    if (change == Change::Release) last->Send(LockText("letzter", -1, 70));
    if (change == Change::Drop) ::shutdown(last->fd, SHUT_RDWR);
    for (int i = 0; i < 100 && !Changed(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    hookDone = true;
  }
  bool AllStopped() {
    for (auto& h : hammers)
      if (!h->Stopped()) return false;
    return true;
  }
  bool Changed() {
    const ClientTable t = server->link->TableSnapshot();
    const int slot = t.FindSlotByAddress("127.0.0.1", "letzter");
    switch (change) {
      case Change::Lock: return slot != -1 && t.FindLockHolder(71) == slot;
      case Change::Release: return slot != -1 && t.FindLockHolder(70) == -1;
      case Change::Drop: return slot == -1;
    }
    return false;
  }

  std::vector<std::unique_ptr<Hammer>> hammers;
  std::unique_ptr<RawPeer> last;
  std::atomic<bool> armed{false}, hookDone{false};
  Change change = Change::Lock;
};

// Others change locks while a workstation logs in, up to the moment its list is built and
// after: the newcomer and A end with the server's locks, and the last change shows.
TEST_F(ClientListOrder, EveryWorkstationEndsWithTheServersLocks) {
  for (int i = 0; i < 3; ++i) {
    const std::string host = "eifrig" + std::to_string(i);
    hammers.push_back(std::make_unique<Hammer>(LoggedIn(host), host, 100 * (i + 1)));
  }
  const struct {
    Change change;
    const char* name;
    std::string mark71;  // what the newcomer shows for document 71; 70 is free in every case
  } cases[] = {
      {Change::Lock, "lock", "°letzter°71"},
      {Change::Release, "release", "71"},
      {Change::Drop, "drop", "71"},
  };
  int round = 0;
  for (int repeat = 0; repeat < 2; ++repeat) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(repeat));
      ++round;
      last = LoggedIn("letzter");
      last->Send(LockText("letzter", 70, -1));
      ASSERT_TRUE(WaitUntil(all, [&] { return server->link->TableSnapshot().FindLockHolder(70) == SlotOf("letzter"); }));
      change = c.change;
      hookDone = false;
      for (auto& h : hammers) h->Start();
      armed = true;
      auto newcomer = std::make_unique<Workstation>("neu", 1, port);
      std::vector<Workstation*> office = {server.get(), a.get(), newcomer.get()};
      ASSERT_TRUE(newcomer->Start());
      ASSERT_TRUE(WaitUntil(office, [&] { return hookDone.load() && newcomer->link->OwnClientNumber() > 0; }));
      ASSERT_TRUE(WaitUntil(office, [&] { return Changed(); }));
      for (auto& h : hammers) h->Join();
      // Each peer's last word, and then the server's own lock, come after all they changed.
      for (auto& h : hammers) h->Peer().Send("9\t127.0.0.1\t" + h->Host() + "\tfertig");
      if (c.change != Change::Drop) last->Send("9\t127.0.0.1\tletzter\tfertig");
      const size_t words = hammers.size() + (c.change != Change::Drop ? 1 : 0);
      ASSERT_TRUE(WaitUntil(office, [&] { return newcomer->window.boxes.size() == words && a->window.boxes.size() == words; }));
      a->window.boxes.clear();
      const int marker = 900 + round;
      EXPECT_EQ(server->link->LockDocument(marker).result, round == 1 ? -1 : marker - 1);
      ASSERT_TRUE(WaitUntil(office, [&] {
        return newcomer->link->TableSnapshot().serverLock == marker && a->link->TableSnapshot().serverLock == marker;
      }));
      const auto locks = LocksOf(server->link->TableSnapshot());
      EXPECT_EQ(LocksOf(newcomer->link->TableSnapshot()), locks);
      EXPECT_EQ(LocksOf(a->link->TableSnapshot()), locks);
      EXPECT_EQ(Shown(*newcomer, 70), "70");
      EXPECT_EQ(Shown(*newcomer, 71), c.mark71);
      for (auto& h : hammers) h->Peer().Discard();
      newcomer.reset();
      last.reset();
      ASSERT_TRUE(WaitUntil(all, [&] { return SlotOf("neu") == -1 && SlotOf("letzter") == -1; }));
    }
  }
}

}  // namespace
