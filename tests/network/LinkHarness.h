#pragma once
// One workstation of the multi-user link in a test: its identity, its link, and a window that
// records what the link does to it. Effects reach the window only when the test thread drains
// them, as they reach the user-interface thread in the program. And the office most tests start
// from: a server and a client on a free port.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "messaging/network/MultiUserLink.h"
#include "network/RawPeer.h"
#include "support/FreePort.h"
#include "support/TestSupport.h"

namespace kalvo::test {

class RecordingWindow : public NetWindow {
 public:
  MultiUserLink* link = nullptr;
  std::vector<std::string> rows;
  std::vector<int> deleted;
  std::map<int, std::string> marks;
  std::vector<std::string> statuses, boxes;
  std::vector<int> events;
  std::vector<bool> serverConnection;  // every change: false lost, true logged in again
  int titles = 0;

  void InsertOverviewRowFromRecord(const std::string& m) override { rows.push_back(m); }
  void MarkDocumentDeleted(int id) override { deleted.push_back(id); }
  void SetLockMark(int document, const std::string& text) override { marks[document] = text; }
  void UpdateTitle() override { ++titles; }
  void ShowStatus(const std::string& text, long) override { statuses.push_back(text); }
  void ShowTextMessage(const std::string& text) override { boxes.push_back(text); }
  void OnSocketEvent(int code, int index) override {
    events.push_back(code);
    if (link) link->OnNetworkStateChanged(code, index);
  }
  void ServerConnectionChanged(bool connected) override { serverConnection.push_back(connected); }
};

class Workstation {
 public:
  // role 2 server, 1 client of the server on 127.0.0.1 with its host name.
  Workstation(const std::string& host, int role, const std::string& port, int protocol = 0,
              const std::string& serverHost = "srv", const std::string& address = "127.0.0.1",
              int loginPauseMs = 20) {
    identity.ownHostName = host;
    identity.ownAddress = address;
    identity.multiUserOn = true;
    identity.serverAddress = role == 2 ? address : "127.0.0.1 " + serverHost;
    link = std::make_unique<MultiUserLink>(identity);
    window.link = link.get();
    NetLinkSettings s;
    s.protocol = protocol;
    s.port = port;
    s.listenAddress = "127.0.0.1";
    s.loginPauseMs = loginPauseMs;
    s.logoutPauseMs = 20;
    s.reconnectIntervalMs = 100;
    s.officeKey = kTestOfficeKey;
    link->Configure(s);
    link->SetRole(role);
    link->SetWindow(&window, [this](std::function<void()> f) {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(std::move(f));
    });
    link->ResetTable();
  }
  ~Workstation() { link->Shutdown(); }
  // Changes the link's settings before Start.
  void Tune(const std::function<void(NetLinkSettings&)>& change) {
    NetLinkSettings s = link->Settings();
    change(s);
    link->Configure(s);
  }

  bool Start() {
    if (link->IsServer()) return link->StartListening();
    if (!link->ConnectToServer()) return false;
    link->SendLogin();
    return true;
  }
  // Runs what the receive threads handed to the window, in order.
  void Drain() {
    for (;;) {
      std::function<void()> f;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty()) return;
        f = std::move(queue_.front());
        queue_.pop_front();
      }
      f();
    }
  }

  NetworkIdentity identity;
  std::unique_ptr<MultiUserLink> link;
  RecordingWindow window;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
};

// Drains every workstation until the condition holds; false after the time-out. Between two
// looks it sleeps a little, or runs pause (a dialog's test runs the dialog's events there).
inline bool WaitUntil(const std::vector<Workstation*>& all, const std::function<bool()>& done,
                      int timeoutMs = 10000, const std::function<void()>& pause = {}) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    for (Workstation* w : all) w->Drain();
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    if (pause)
      pause();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The server "srv" and the client "platzA" on a free port of 127.0.0.1, and raw peers that log in
// beside them.
class Office {
 public:
  // Starts both, the server tuned first; true once A has its number.
  bool Open(const std::function<void(NetLinkSettings&)>& tuneServer = {}) {
    server = std::make_unique<Workstation>("srv", 2, port);
    if (tuneServer) server->Tune(tuneServer);
    a = std::make_unique<Workstation>("platzA", 1, port);
    all = {server.get(), a.get()};
    return server->Start() && a->Start() && WaitUntil(all, [&] { return a->link->OwnClientNumber() == 2; });
  }
  // A raw peer logged in under the host name, with its login answer read.
  std::unique_ptr<RawPeer> LoggedIn(const std::string& host, int receiveBuffer = 0) {
    auto peer = std::make_unique<RawPeer>(port, receiveBuffer);
    EXPECT_TRUE(peer->SendLogin(host)) << host;
    bool answered = false;
    EXPECT_TRUE(WaitUntil(all, [&] {
      for (const std::string& m : peer->Read(20)) answered |= m.rfind("3\t127.0.0.1\t" + host + "\t", 0) == 0;
      return answered;
    })) << host;
    return peer;
  }
  // The server's slot of the host, -1 none.
  int SlotOf(const std::string& host) const {
    return server->link->TableSnapshot().FindSlotByAddress("127.0.0.1", host);
  }

  std::string port = FreePort();
  std::unique_ptr<Workstation> server, a;
  std::vector<Workstation*> all;
};

// A test that starts with the office open, its server's settings changed by TuneServer.
class OfficeTest : public KalvoTest, protected Office {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    ASSERT_TRUE(Open([this](NetLinkSettings& s) { TuneServer(s); }));
  }
  virtual void TuneServer(NetLinkSettings&) {}
};

}  // namespace kalvo::test
