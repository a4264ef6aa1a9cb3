#pragma once
// The ".OK" copy beside a -G template tells the program that started the run that its document
// is stored (and output when asked). Only the run that earned it leaves one: a run that starts
// removes what an earlier run left, and a copy that cannot be written is told.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace kalvo {

std::string OkCopyPath(const std::string& templatePath);

// The start of a -G run: an earlier run's copy goes. False when one is there and cannot go.
bool RemoveOkCopy(const std::string& templatePath);

// Copies written half by a run that was killed (".NAME.OK.xxxxxx" beside the template), once
// they have lain a while; the names removed.
std::vector<std::string> SweepStagedOkCopies(const std::string& templatePath, std::time_t now);

// Writes the copy; nullopt when it is in place, else the message why not.
std::optional<std::string> WriteOkCopy(const std::string& templatePath);

}  // namespace kalvo
