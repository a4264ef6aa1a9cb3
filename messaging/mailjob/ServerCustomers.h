#pragma once
// The accounts of the mail-job server: the customer database names the account of a user
// identification and the address the account's mail comes from; every job gets a line in the
// job log, Server.log.
#include <string>

#include "core/Outcome.h"
#include "core/Tell.h"

namespace kalvo {

struct [[nodiscard]] ServerCustomer {
  int account = 0;      // 0: no valid customer row
  std::string address;  // the account's e-mail address on record
  // The customer database that could not be opened, or the failed statement (logged); no
  // account then.
  Outcome failure;
};

// The valid rows (validity column 1) whose identification column holds user, the value bound
// as a parameter; the last row wins.
ServerCustomer LookupServerCustomer(const std::string& user);

// Whether a job mail's sender is the account's own address (case is ignored; the record may
// list several addresses separated by ";" or ",").
bool SenderMatches(const std::string& from, const std::string& addressOnRecord);

// Looks the account up and appends the job's line to the job log:
// "date time\tuser\taccount\tkind\treference\tfrom\tsubject". A mail whose sender is not the
// account's address gets account 0 there (nothing is done for it) and an event-log entry.
// The account, 0 when none or when the sender does not match. A customer database that fails is
// told through tell before the line is written.
int LogServerJob(const std::string& logPath, const std::string& user, const std::string& from,
                 const std::string& subject, const std::string& reference, int kind,
                 const Tell& tell);

}  // namespace kalvo
