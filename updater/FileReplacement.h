#pragma once
// Files put in place whole: the copy is written beside the target under a temporary name and
// renamed over it, so the target is never half written and a running program keeps its file.
#include <optional>
#include <string>
#include <sys/types.h>

namespace kalvoupd {

// The target keeps its mode; a new target gets modeWhenNew. False (and the target untouched)
// when the source cannot be read or the target's folder cannot take the copy.
[[nodiscard]] bool ReplaceFileFrom(const std::string& source, const std::string& target,
                                   mode_t modeWhenNew);

// Why the installed program cannot be replaced by this user (its folder takes no new file, as
// for a copy installed by root), in German; nothing when it can. Asked before anything changes.
std::optional<std::string> ProgramFolderRefusal(const std::string& programPath);

}  // namespace kalvoupd
