#pragma once
// Editing a profile: its lines in memory, one key read or changed at a time, and the rewrite.
#include <string>
#include <string_view>
#include <vector>

#include "core/Outcome.h"
#include "core/Tell.h"

namespace kalvo {

// The lines of the profile being edited, without line ends.
std::vector<std::string>& ConfigLines();

// The value of the first key line whose text up to its first "=" is key + "=" (key lines have
// that "=" after at least four characters). Reading changes nothing: a missing key reads empty.
std::string GetOrSetConfigValue(std::string_view key);
// Sets the key's line to key=value; a missing key gets a new line at the top. Returns empty.
std::string GetOrSetConfigValue(std::string_view key, std::string_view value);

// Writes ConfigLines to CurrentConfigPath + suffix ("x" for the backup), CRLF lines in
// Windows-1252, through a temporary file (a new file gets mode 0600: profiles hold passwords).
// Fails with "Fehler beim Schreiben der Konfigurationsdatei!" when not every line was written.
[[nodiscard]] Outcome WriteConfigFile(const std::string& suffix = {});

// The edit protocol of the settings sheet and the margins dialog. Begin: in multi-user
// operation take the configuration lock (refused: "Derzeit ist die Konfigurationsdatei von
// einem Benutzer geöffnet. Bitte versuchen Sie es später!"), read the current profile into
// ConfigLines and write the backup "x". outcome fails when the edit cannot start (the lock, or
// "Die aktuelle Konfigurationsdatei kann nicht gelesen werden!"); a backup that cannot be
// written does not stop the edit, its failure is for the caller to tell.
struct [[nodiscard]] ProfileEditStart {
  Outcome outcome;
  Outcome backup;
};
ProfileEditStart BeginProfileEdit(bool multiUser);
// End: on OK rewrite the profile and reload it; a rewrite that fails keeps the old file, skips
// the reload and comes back in written. The lock is released whatever the outcome.
struct [[nodiscard]] ProfileEditEnd {
  Outcome written;
  bool reloadFailed = false;  // the profile could not be loaded again: the caller ends the program
};
// What the reload has to say is told.
ProfileEditEnd EndProfileEdit(bool confirmed, bool multiUser, const Tell& tell);
// Whether an edit begun by BeginProfileEdit has not ended yet: ConfigLines then belongs to it,
// and so does the lock.
bool ProfileEditInProgress();

inline constexpr const char* kConfigLockedMessage =
    "Derzeit ist die Konfigurationsdatei von einem Benutzer geöffnet. Bitte versuchen Sie es "
    "später!";

}  // namespace kalvo
