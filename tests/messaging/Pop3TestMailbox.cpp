/*
 * Sets up a throwaway account and Maildir for a POP3 server that is already running, and removes
 * both at the end. Without KALVO_POP3_DIR nothing is created and maildir_ stays empty; Deliver and
 * Count need the directories the constructor makes.
 */
#include "messaging/Pop3TestMailbox.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

namespace fs = std::filesystem;

// The server reads the mailbox as another user than the test.
void OpenToAll(const std::string& path) { ::chmod(path.c_str(), 0777); }

}  // namespace

int Pop3TestMailbox::Port() {
  const char* port = std::getenv("KALVO_POP3_PORT");
  return port && std::atoi(port) > 0 ? std::atoi(port) : 110;
}

Pop3TestMailbox::Pop3TestMailbox() {
  const char* base = std::getenv("KALVO_POP3_DIR");
  if (!base || !*base) return;
  static int counter = 0;
  // Process number and counter keep mailboxes apart, both within one test run and between runs at
  // the same time.
  user_ = "box" + std::to_string(::getpid()) + "x" + std::to_string(++counter);
  password_ = "pw-" + user_ + "-geheim";
  const std::string home = std::string(base) + "/mail/" + user_;
  maildir_ = home + "/Maildir/";
  for (const char* sub : {"", "cur", "new", "tmp"}) {
    fs::create_directories(maildir_ + sub);
    OpenToAll(maildir_ + sub);
  }
  OpenToAll(home);
  passwdFile_ = std::string(base) + "/users/" + user_ + ".passwd";
  WriteBytes(passwdFile_, user_ + ":{PLAIN}" + password_ + "::::::\n");
}

Pop3TestMailbox::~Pop3TestMailbox() {
  if (maildir_.empty()) return;
  std::error_code ec;
  fs::remove(passwdFile_, ec);
  // maildir_ ends in a slash, so the first parent_path only drops that and the second gives the
  // user's home.
  fs::remove_all(fs::path(maildir_).parent_path().parent_path(), ec);
}

void Pop3TestMailbox::Deliver(const std::string& message) {
  static int counter = 0;
  const std::string name = std::to_string(::time(nullptr)) + ".t" + std::to_string(::getpid()) +
                           "_" + std::to_string(++counter) + ".kalvo";
  // Written in tmp and then renamed, so the server never sees a half-written message in new.
  WriteBytes(maildir_ + "tmp/" + name, message);
  fs::rename(maildir_ + "tmp/" + name, maildir_ + "new/" + name);
}

int Pop3TestMailbox::Count() const {
  int n = 0;
  for (const char* sub : {"cur", "new"})
    for (const auto& e : fs::directory_iterator(maildir_ + sub))
      if (e.is_regular_file()) ++n;
  return n;
}

}  // namespace kalvo::test
