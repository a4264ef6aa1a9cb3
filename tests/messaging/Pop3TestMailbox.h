#pragma once
// A mailbox of its own on the POP3 test server (dovecot, started by scripts/test.sh): a
// passwd-file entry and a Maildir that mails are delivered into, by the test or by the SMTP
// capture server.
#include <string>
#include <vector>

namespace kalvo::test {

class Pop3TestMailbox {
 public:
  Pop3TestMailbox();  // a fresh user name and password
  ~Pop3TestMailbox();
  Pop3TestMailbox(const Pop3TestMailbox&) = delete;
  Pop3TestMailbox& operator=(const Pop3TestMailbox&) = delete;

  // False when no POP3 test server runs (KALVO_POP3_DIR unset): the test skips.
  bool Available() const { return !maildir_.empty(); }
  static std::string Host() { return "127.0.0.1"; }
  static int Port();  // KALVO_POP3_PORT, 110 by default
  const std::string& User() const { return user_; }
  const std::string& Password() const { return password_; }
  const std::string& Maildir() const { return maildir_; }

  // Puts one message (bytes as they travel) into the mailbox.
  void Deliver(const std::string& message);
  // Messages in the mailbox, as the Maildir holds them.
  int Count() const;

 private:
  std::string user_, password_, passwdFile_, maildir_;
};

}  // namespace kalvo::test
