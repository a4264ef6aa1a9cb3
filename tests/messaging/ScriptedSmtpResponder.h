#pragma once
// A tiny SMTP peer on 127.0.0.1 that answers one connection from a script, so every failure of
// the dialogue can be provoked. Replies default to success; "<close>" closes the connection,
// "<silent>" stops answering, "<pause>" inside a reply sends it in two pieces.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kalvo::test {

class ScriptedSmtpResponder {
 public:
  // Keys: "greeting", "HELO", "MAIL", "RCPT" (one entry per RCPT, the last one repeats),
  // "DATA", "." (end of data), "QUIT".
  explicit ScriptedSmtpResponder(std::map<std::string, std::vector<std::string>> script = {});
  ~ScriptedSmtpResponder();
  int Port() const { return port_; }
  // Command lines received, without line ends, in order ("DATA" content excluded).
  std::vector<std::string> Commands();
  // The bytes between the DATA reply and the final "." line, as on the wire.
  std::string Data();
  // Waits (bounded) until the client has gone.
  void WaitForEnd();

 private:
  void Run();
  std::string Reply(const std::string& key);

  std::map<std::string, std::vector<std::string>> script_;
  std::map<std::string, size_t> used_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> ended_{false};
  std::mutex mutex_;
  std::vector<std::string> commands_;
  std::string data_;
  std::thread thread_;
};

}  // namespace kalvo::test
