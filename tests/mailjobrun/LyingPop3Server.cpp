/*
 * Plays a POP3 server for one test, from a fixed list of mails and lies. Accept hands each
 * connection to a thread running Serve, which answers from its own copy of the list and gathers
 * deletions until QUIT applies them to the shared one. mutex_ guards that list and the counters
 * the test reads meanwhile. The loops poll with short timeouts to notice stop_, which the
 * destructor sets before it joins the threads.
 */
#include "mailjobrun/LyingPop3Server.h"

#include <chrono>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

#include "messaging/LoopbackListener.h"

namespace kalvo::test {
namespace {

// Every wait of the server is bounded: a test that forgets it does not hang.
constexpr auto kLongest = std::chrono::minutes(5);

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer into a
// false return; otherwise SIGPIPE could end the whole test process.
bool SendAll(int fd, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += size_t(n);
  }
  return true;
}

// The mail's lines with a leading "." doubled, and the end line.
std::string DotStuffed(const std::string& bytes) {
  std::string out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find("\r\n", pos);
    end = end == std::string::npos ? bytes.size() : end + 2;
    // Only a dot at the start of a line is doubled: ".a\r\nb" leaves as "..a\r\nb\r\n.\r\n", so no
    // line of the mail can pass for the end line.
    if (bytes[pos] == '.') out += '.';
    out.append(bytes, pos, end - pos);
    pos = end;
  }
  if (!out.empty() && out.substr(out.size() - 2) != "\r\n") out += "\r\n";
  return out + ".\r\n";
}

}  // namespace

LyingPop3Server::LyingPop3Server(std::vector<LyingMail> mails, Pop3Lies lies)
    : mails_(std::move(mails)), lies_(std::move(lies)) {
  // The listener has to exist before the thread starts, since Accept reads listener_ without a
  // lock.
  listener_ = ListenOnLoopback(port_);
  acceptor_ = std::thread([this] { Accept(); });
}

LyingPop3Server::~LyingPop3Server() {
  stop_ = true;
  // The acceptor goes first: it alone appends to connections_, so the loop below walks a vector
  // that no longer changes.
  acceptor_.join();
  for (std::thread& t : connections_) t.join();
  ::close(listener_);
}

int LyingPop3Server::Retrievals(const std::string& uid) {
  std::lock_guard lock(mutex_);
  // Asking for an unknown uid inserts it with 0, so even this read changes the map and needs the
  // lock.
  return retrievals_[uid];
}

int LyingPop3Server::Sessions() {
  std::lock_guard lock(mutex_);
  return sessions_;
}

bool LyingPop3Server::TrickleOpen() {
  std::lock_guard lock(mutex_);
  return trickling_ > 0;
}

size_t LyingPop3Server::Waiting() {
  std::lock_guard lock(mutex_);
  return mails_.size();
}

void LyingPop3Server::Accept() {
  const auto until = std::chrono::steady_clock::now() + kLongest;
  while (!stop_ && std::chrono::steady_clock::now() < until) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd >= 0) connections_.emplace_back([this, fd] { Serve(fd); });
  }
}

// One byte every half second, until the peer goes or the test ends.
bool LyingPop3Server::Trickle(int fd) {
  {
    std::lock_guard lock(mutex_);
    ++trickling_;
  }
  const auto until = std::chrono::steady_clock::now() + kLongest;
  bool open = SendAll(fd, "+OK\r\nFrom: kunde@example.test\r\n");
  while (open && !stop_ && std::chrono::steady_clock::now() < until) {
    // The 500 ms timeout is also the pace of the bytes. POLLRDHUP wakes the poll when the peer
    // closes its side.
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 500) > 0) break;  // the peer said something or went: it is gone for us
    open = SendAll(fd, "X");
  }
  std::lock_guard lock(mutex_);
  --trickling_;
  // Serve stores this false in open, which ends both its loops and closes the connection without
  // an end line.
  return false;
}

void LyingPop3Server::Serve(int fd) {
  std::vector<LyingMail> session;  // the mails as this session numbers them
  {
    std::lock_guard lock(mutex_);
    // A copy keeps the message numbers stable while another session's QUIT shrinks mails_.
    session = mails_;
  }
  std::set<size_t> deleted;
  bool open = SendAll(fd, "+OK lying POP3\r\n");
  std::string pending;
  const auto until = std::chrono::steady_clock::now() + kLongest;
  auto mail = [&](const std::string& word) -> const LyingMail* {
    // atoi gives 0 for an empty or non-numeric word, and -1 becomes a huge size_t; the range check
    // turns both into nullptr.
    const size_t n = size_t(std::atoi(word.c_str()));
    return n >= 1 && n <= session.size() && deleted.count(n) == 0 ? &session[n - 1] : nullptr;
  };
  while (open && !stop_ && std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buf[1024];
    const ssize_t got = ::recv(fd, buf, sizeof buf, 0);
    if (got <= 0) break;
    pending.append(buf, size_t(got));
    size_t end;
    // One recv may bring half a command or several; pending keeps the unfinished rest for the next
    // round.
    while (open && (end = pending.find("\r\n")) != std::string::npos) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 2);
      const std::string command = line.substr(0, line.find(' '));
      const size_t blank = line.find(' ');
      const std::string argument = blank == std::string::npos ? "" : line.substr(blank + 1);
      std::string reply;
      if (command == "USER" || command == "NOOP" || command == "RSET") {
        reply = "+OK\r\n";
      } else if (command == "PASS") {
        reply = "+OK\r\n";
        std::lock_guard lock(mutex_);
        ++sessions_;
      } else if (command == "STAT") {
        size_t total = 0;
        for (const LyingMail& m : session) total += m.bytes.size();
        // The lie is sent as it stands, so it must carry its own "+OK".
        reply = !lies_.stat.empty() ? lies_.stat + "\r\n"
                                    : "+OK " + std::to_string(session.size()) + " " +
                                          std::to_string(total) + "\r\n";
      } else if (command == "LIST" || (command == "UIDL" && argument.empty())) {
        reply = "+OK\r\n";
        for (size_t i = 0; i < session.size(); ++i)
          if (deleted.count(i + 1) == 0)
            reply += std::to_string(i + 1) + " " +
                     (command == "LIST" ? std::to_string(session[i].bytes.size()) : session[i].uid) +
                     "\r\n";
        reply += ".\r\n";
      } else if (command == "UIDL") {
        const LyingMail* m = mail(argument);
        reply = m ? "+OK " + argument + " " + m->uid + "\r\n" : "-ERR no such message\r\n";
      } else if (command == "TOP") {
        const LyingMail* m = mail(argument);
        reply = m ? "+OK\r\n" + DotStuffed(m->bytes.substr(0, m->bytes.find("\r\n\r\n") + 2))
                  : "-ERR no such message\r\n";
      } else if (command == "RETR") {
        const LyingMail* m = mail(argument);
        if (m) {
          {
            // Counted before the first byte is sent, so a test can see a retrieval that is still
            // trickling.
            std::lock_guard lock(mutex_);
            ++retrievals_[m->uid];
          }
          if (m->trickle) {
            open = Trickle(fd);
            continue;
          }
          reply = "+OK " + std::to_string(m->bytes.size()) + " octets\r\n" + DotStuffed(m->bytes);
        } else {
          reply = "-ERR no such message\r\n";
        }
      } else if (command == "DELE") {
        const LyingMail* m = mail(argument);
        // The pointer's offset gives the number back: the second mail is 1 + 1 = 2.
        if (m) deleted.insert(size_t(m - session.data()) + 1);
        reply = m ? "+OK\r\n" : "-ERR no such message\r\n";
      } else if (command == "QUIT") {
        if (!lies_.keepDeleted) {
          std::lock_guard lock(mutex_);
          for (size_t n : deleted) {
            const std::string uid = session[n - 1].uid;
            // Matched by uid, because positions in mails_ may have shifted since this session
            // copied it.
            std::erase_if(mails_, [&](const LyingMail& m) { return m.uid == uid; });
          }
        }
        SendAll(fd, "+OK bye\r\n");
        open = false;
        continue;
      } else {
        reply = "-ERR unknown command\r\n";
      }
      open = SendAll(fd, reply);
    }
  }
  ::close(fd);
}

}  // namespace kalvo::test
