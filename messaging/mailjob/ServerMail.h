#pragma once
// The mail-job server: every few seconds the job mailbox is checked, and each waiting mail is
// fetched by kalvopostie (its text, log and attachments into the postie folder, the mail taken
// out of the mailbox), its subject read for the job, the account looked up, the job logged and
// carried out for the account: an SMS passed on to the gateway, a configuration taken over, or
// orders imported into the account's store and printed. Replies go to the account's own address.
#include <string>
#include <vector>

#include "core/Outcome.h"
#include "messaging/Pop3.h"

namespace kalvo {

constexpr int kMailJobPollMs = 4000;
// postie gets this many checks, half a second apart, to deliver the mail text.
constexpr int kPostieChecks = 120;
constexpr int kPostieCheckMs = 500;
// A configuration's attachments need a moment after the text.
constexpr int kConfigurationSettleMs = 4000;

// What the server needs of the main window: the print of a document the orders brought, and a
// note the round goes on after (told before anything that follows it).
class OrderPrinter {
 public:
  virtual ~OrderPrinter() = default;
  // Prints the stored document (the print command of the main window); returns when done.
  virtual void PrintDocument(int documentId) = 0;
  virtual void Tell(const std::string& text) = 0;
};

// The folders of the server: ServerFolder + "postie/", its "files/", the job log.
std::string PostieFolder();
std::string PostieFilesFolder();
std::string ServerLogPath();
// ServerFolder + "postie/kalvopostie".
std::string ServerPostiePath();

// What became of a mail: delivered is 1 when postie delivered its text; otherwise why not (postie
// did not start, ended with an error or left no text in time), for the round to tell.
struct [[nodiscard]] ServerMailResult {
  int delivered = 0;
  Outcome failure;
};

// Fetches and handles a mail of the mailbox, the first unless told. A mail postie cannot take
// apart stays in the mailbox and is set aside (logged).
ServerMailResult ProcessServerMail(OrderPrinter& printer, const Pop3Message& mail = {1, "Nr. 1"});

// The orders of the received files imported into the account's store, its profile loaded,
// each printed; the ID of the last document imported, 0 when none or on failure. Every file is
// checked before anything is stored; refusals, when given, gets the text of each file refused
// (one that does not decipher, a value out of range, more than kMaxDocumentsPerJob documents).
int ProcessClientOrders(int account, const std::string& folder, OrderPrinter& printer,
                        std::vector<std::string>* refusals = nullptr);

// Timer 1's work: the mailbox checked and every waiting mail handled, one at a time, passing
// over those set aside. A mail postie cannot deliver ends the round; the next tick tries again.
// What ended the round, for the window to tell: the logon refused, or the mail not delivered.
[[nodiscard]] Outcome PollServerMailbox(OrderPrinter& printer);

// The two replies of the server.
extern const char* const kVersionReplySubject;
extern const char* const kVersionReplyBody;
extern const char* const kRefusalReplySubject;
extern const char* const kConfigurationReplySubject;
extern const char* const kConfigurationReplyBody;

}  // namespace kalvo
