#pragma once
// The files a job mail brings for an account: taken from postie's files folder into the
// account's folder (created with a copy of the template database client.mdb), deciphered, and
// for a configuration hand-over the named profile also as standard.cfg. A target is always a
// plain name inside the account's folder.
#include <functional>
#include <string>
#include <vector>

#include "core/Outcome.h"

namespace kalvo {

// The received files, in name order.
std::vector<std::string> ReceivedFiles(const std::string& folder);

// Creates the account's folder with a copy of the template database when files came and the
// folder is missing. Each failure is logged, and handed up for the caller to tell at once: the
// work goes on.
[[nodiscard]] std::vector<Outcome> PrepareAccountFolder(int account, size_t receivedCount);

struct TakenFile {
  bool copied = false;  // false: the copy failed (shown); the caller stops
  std::string target;   // empty for a name that makes no file name in the account's folder
  std::string refusal;  // a file that does not decipher: why, in the sender's words; no target
};
// The file, without its last 4 characters, into the account's folder, deciphered there. One
// that does not decipher is refused and logged, and what the folder held under its name stays.
TakenFile TakeOverReceivedFile(int account, const std::string& folder, const std::string& name);

// The set-up and every received file taken over; the first whose name contains the
// configuration file name (when given) becomes standard.cfg too. The number of received files,
// 0 after a failed copy. tell gets each failure of the folder's set-up as it comes, before the
// files are copied; refusals, when given, gets the text of each file refused.
int SetupClientFolder(int account, const std::string& folder, const std::string& configFileName,
                      const std::function<void(const Outcome&)>& tell,
                      std::vector<std::string>* refusals = nullptr);

}  // namespace kalvo
