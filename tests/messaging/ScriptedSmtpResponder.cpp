/*
 * Plays the server side of one SMTP dialogue on a thread of its own, so a test can run its client
 * in the foreground. Run() accepts a single connection, splits the incoming bytes into command
 * lines or mail data, and asks Reply() for the scripted or default answer to each known command.
 * Commands and data are shared with the test under mutex_, while the atomics stop_ and ended_
 * carry the end in either direction. A test runs its client first, then calls WaitForEnd() and
 * reads what was recorded.
 */
#include "messaging/ScriptedSmtpResponder.h"
#include "messaging/LoopbackListener.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kalvo::test {
namespace {

constexpr auto kLifetime = std::chrono::seconds(30);

// Reply() looks keys up here with at(), which throws for an unknown one, so every key that Run()
// passes needs an entry.
const std::map<std::string, std::string> kDefaults = {
    {"greeting", "220 responder ready"}, {"HELO", "250 hello"}, {"MAIL", "250 sender ok"},
    {"RCPT", "250 recipient ok"},        {"DATA", "354 go on"}, {".", "250 queued"},
    {"QUIT", "221 bye"}};

// send() may take only part of the text, hence the loop. MSG_NOSIGNAL keeps a client that has gone
// from ending the test program by SIGPIPE.
void SendAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += size_t(n);
  }
}

}  // namespace

ScriptedSmtpResponder::ScriptedSmtpResponder(
    std::map<std::string, std::vector<std::string>> script)
    : script_(std::move(script)) {
  listener_ = ListenOnLoopback(port_);
  thread_ = std::thread([this] { Run(); });
}

ScriptedSmtpResponder::~ScriptedSmtpResponder() {
  // The thread polls listener_, so it must have ended before the socket is closed. Its 50 ms polls
  // let it notice stop_ soon.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  ::close(listener_);
}

std::vector<std::string> ScriptedSmtpResponder::Commands() {
  std::lock_guard lock(mutex_);
  return commands_;
}

std::string ScriptedSmtpResponder::Data() {
  std::lock_guard lock(mutex_);
  return data_;
}

void ScriptedSmtpResponder::WaitForEnd() {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ended_ && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

std::string ScriptedSmtpResponder::Reply(const std::string& key) {
  auto it = script_.find(key);
  if (it == script_.end() || it->second.empty()) return kDefaults.at(key);
  // With two RCPT replies the counter picks index 0, then 1, then min(2, 1) = 1 again. Only
  // Run()'s thread touches used_, so it needs no lock.
  size_t& n = used_[key];
  const std::string& r = it->second[std::min(n, it->second.size() - 1)];
  ++n;
  return r;
}

void ScriptedSmtpResponder::Run() {
  auto until = std::chrono::steady_clock::now() + kLifetime;
  int fd = -1;
  while (fd < 0 && !stop_ && std::chrono::steady_clock::now() < until) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0) fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  }
  if (fd < 0) {
    ended_ = true;
    return;
  }
  bool silent = false;
  std::string last;
  // Returns false when the connection is to end.
  auto answer = [&](const std::string& key) {
    if (silent) return true;
    std::string r = Reply(key);
    last = r;
    if (r == "<close>") return false;
    if (r == "<silent>") {
      silent = true;
      return true;
    }
    // "220 re<pause>ady" goes out as "220 re" and, 100 ms later, "ady" with the line end. The 7 is
    // the length of the marker.
    size_t pause;
    while ((pause = r.find("<pause>")) != std::string::npos) {
      SendAll(fd, r.substr(0, pause));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      r.erase(0, pause + 7);
    }
    SendAll(fd, r + "\r\n");
    return true;
  };

  bool open = answer("greeting");
  bool inData = false;
  std::string pending;
  while (open && !stop_ && std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    pending.append(buf, size_t(n));
    for (;;) {
      if (inData) {
        size_t end = pending.find("\r\n.\r\n");
        if (end == std::string::npos) break;
        {
          std::lock_guard lock(mutex_);
          // For "Hi\r\n.\r\n" end is 2: the data keeps "Hi\r\n", and all 7 bytes leave pending.
          // Doubled dots stay as received.
          data_ = pending.substr(0, end + 2);
        }
        pending.erase(0, end + 5);
        inData = false;
        if (!(open = answer("."))) break;
        continue;
      }
      size_t end = pending.find("\r\n");
      if (end == std::string::npos) break;
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 2);
      {
        std::lock_guard lock(mutex_);
        commands_.push_back(line);
      }
      std::string verb = line.substr(0, 4);
      std::string key = verb == "HELO" ? "HELO" : verb == "MAIL" ? "MAIL" : verb == "RCPT" ? "RCPT"
                        : verb == "DATA" ? "DATA" : verb == "QUIT" ? "QUIT" : "";
      if (key.empty()) {
        SendAll(fd, "500 unknown\r\n");
        continue;
      }
      if (!(open = answer(key))) break;
      // Only a 354 reply opens the data phase; after a scripted refusal the next lines are
      // commands again.
      if (key == "DATA" && !silent && last.rfind("354", 0) == 0) inData = true;
      // A silent server keeps the connection after QUIT too, until the client goes.
      if (key == "QUIT" && !silent) open = false;
    }
  }
  ::close(fd);
  ended_ = true;
}

}  // namespace kalvo::test
