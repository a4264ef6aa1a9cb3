#pragma once
// The mail-job server: every few seconds the job mailbox is checked, and each waiting mail is
// fetched by kalvopostie (its text, log and attachments into the postie folder, the mail taken
// out of the mailbox), its subject read for the job, the account looked up, the job logged and
// carried out for the account: an SMS passed on to the gateway, a configuration taken over, or
// orders imported into the account's store and printed. Replies go to the account's own address.
#include <atomic>
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "messaging/Pop3.h"

namespace kalvo {

constexpr int kMailJobPollMs = 4000;
// postie gets this many checks, half a second apart, to deliver the mail text; one still
// running then is ended.
constexpr int kPostieChecks = 120;
constexpr int kPostieCheckMs = 500;
// The head of a mail taken out unread, for its sender and subject.
constexpr size_t kRefusedHeadMaximum = 256 * 1024;
// A configuration's attachments need a moment after the text.
constexpr int kConfigurationSettleMs = 4000;

// What the server needs of the main window: the print of a document the orders brought, the
// account's profile loaded for it, and a note the round goes on after (told before anything that
// follows it).
class OrderPrinter {
 public:
  virtual ~OrderPrinter() = default;
  // Prints the stored document (the print command of the main window); returns when done.
  virtual void PrintDocument(int documentId) = 0;
  // The account's standard.cfg as the profile; false when it cannot be loaded. By default here.
  [[nodiscard]] virtual bool LoadProfile(int account);
  virtual void Tell(const std::string& text) = 0;
};

// The window's word that the server ends. At the request the round takes no further mail: the
// mailbox's waits (a socket's, the wait for kalvopostie, which is ended) stop within a fraction
// of a second, while a job already fetched (its mail has left the mailbox) is carried out. At the
// abort the job's own waits (its replies' mail server) stop as well.
class RoundStop {
 public:
  void Request() { m_stop = true; }
  void Abort() {
    m_stop = true;
    m_abort = true;
  }
  bool Requested() const { return m_stop; }
  const std::atomic<bool>& Flag() const { return m_stop; }
  const std::atomic<bool>& AbortFlag() const { return m_abort; }
  // Pauses ms milliseconds (Clock::Pause) in steps of kPostieCheckMs at most; false when the
  // stop came.
  bool Pause(int ms) const;
  // The stop of a caller that never ends the round.
  static const RoundStop& Never();

 private:
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_abort{false};
};

// The folders of the server: ServerFolder + "postie/", its "files/", the job log.
std::string PostieFolder();
std::string PostieFilesFolder();
std::string ServerLogPath();
// ServerFolder + "postie/kalvopostie".
std::string ServerPostiePath();

// What became of a mail: delivered is 1 when postie delivered its text; otherwise why not (postie
// did not start, ended with an error or left no text in time), for the round to tell, and whether
// the mail was set aside for it.
struct [[nodiscard]] ServerMailResult {
  int delivered = 0;
  Outcome failure;
  bool setAside = false;
};

// Fetches and handles a mail of the mailbox, the first unless told. A mail postie does not
// deliver (it ends with an error or is ended after its time) stays in the mailbox and is set
// aside (logged); the same job carried out before is answered, not carried out again.
ServerMailResult ProcessServerMail(OrderPrinter& printer, const Pop3Message& mail = {1, "Nr. 1"},
                                   const RoundStop& stop = RoundStop::Never());

// The orders of the received files imported into the account's store, its profile loaded,
// each printed; the ID of the last document imported, 0 when none or on failure. Every file is
// checked before anything is stored; refusals, when given, gets the text of each file refused
// (one that does not decipher, a value out of range, more than kMaxDocumentsPerJob documents).
int ProcessClientOrders(int account, const std::string& folder, OrderPrinter& printer,
                        std::vector<std::string>* refusals = nullptr);

// A round: the mailbox checked and every waiting mail handled, one at a time, each once a run,
// passing over those set aside. A mail larger than kMaxJobMailBytes (as listed) is refused
// unfetched: taken out, logged and answered. A mail that fails is told and set aside, and the
// jobs behind it go on. What ended the round, for the window to tell: the logon refused, or
// kalvopostie that cannot start.
[[nodiscard]] Outcome PollServerMailbox(OrderPrinter& printer,
                                        const RoundStop& stop = RoundStop::Never());

// The two replies of the server.
extern const char* const kVersionReplySubject;
extern const char* const kVersionReplyBody;
extern const char* const kRefusalReplySubject;
// The reply on a refused job: the refusals, one line each.
std::string RefusalReplyBody(const std::vector<std::string>& refusals);
extern const char* const kConfigurationReplySubject;
extern const char* const kConfigurationReplyBody;

}  // namespace kalvo
