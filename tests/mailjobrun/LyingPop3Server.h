#pragma once
// A POP3 server of the test's own on 127.0.0.1 that lies where a real one never would: a count
// of waiting mails it does not have, a deletion it confirms and does not do, a mail it sends one
// byte at a time for ever. Otherwise it speaks enough POP3 for the program and kalvopostie
// (USER, PASS, STAT, LIST, UIDL, TOP, RETR, DELE, QUIT); each connection is served on a thread of
// its own, and all of them end with the object.
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kalvo::test {

struct LyingMail {
  std::string uid;
  std::string bytes;      // the mail as it travels, CRLF line ends
  bool trickle = false;   // RETR sends one byte every half second and never ends
};

struct Pop3Lies {
  std::string stat;          // the STAT reply, when not the truth
  bool keepDeleted = false;  // DELE and QUIT say +OK, and the mail stays
};

class LyingPop3Server {
 public:
  LyingPop3Server(std::vector<LyingMail> mails, Pop3Lies lies);
  ~LyingPop3Server();
  LyingPop3Server(const LyingPop3Server&) = delete;
  LyingPop3Server& operator=(const LyingPop3Server&) = delete;

  int Port() const { return port_; }
  // How often the mail was retrieved (RETR) so far.
  int Retrievals(const std::string& uid);
  // Sessions that logged in so far: the program's rounds and kalvopostie's fetches.
  int Sessions();
  // Whether a RETR of a trickling mail still has its connection open.
  bool TrickleOpen();
  size_t Waiting();

 private:
  void Accept();
  void Serve(int fd);
  bool Trickle(int fd);

  std::vector<LyingMail> mails_;
  Pop3Lies lies_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::map<std::string, int> retrievals_;
  int sessions_ = 0;
  int trickling_ = 0;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace kalvo::test
