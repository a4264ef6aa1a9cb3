#pragma once
// The ".OK" copy beside a -G template tells the program that started the run that its document
// is stored (and output when asked). Only the run that earned it leaves one: a run that starts
// removes what an earlier run left, and a copy that cannot be written is told.
#include <optional>
#include <string>

namespace kalvo {

std::string OkCopyPath(const std::string& templatePath);

// The start of a -G run: an earlier run's copy goes. False when one is there and cannot go.
bool RemoveOkCopy(const std::string& templatePath);

// Writes the copy; nullopt when it is in place, else the message why not.
std::optional<std::string> WriteOkCopy(const std::string& templatePath);

}  // namespace kalvo
