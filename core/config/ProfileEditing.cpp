/*
 * Holds one profile's lines in memory while it is edited. BeginProfileEdit loads g_lines and
 * writes the backup, the GetOrSetConfigValue overloads read and change lines there, and
 * EndProfileEdit writes them back and reloads the profile, or leaves the file as it is when the
 * edit is not confirmed. Setting a value changes memory alone; WriteConfigFile is what brings it
 * to disk.
 */
#include "core/config/ProfileEditing.h"

#include "core/Globals.h"
#include "core/config/ConfigLock.h"
#include "core/config/ProfileLoading.h"
#include "core/config/TextFileLines.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

std::vector<std::string> g_lines;
bool g_editing = false;
const bool g_registered = RegisterGlobalReset([] {
  g_lines.clear();
  g_editing = false;
});

// The line whose key is exactly key; nullptr when there is none.
std::string* FindKeyLine(std::string_view key) {
  for (std::string& line : g_lines) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq <= 3) continue;
    // The pointer leads into g_lines, so it holds only until a line is inserted or removed.
    if (std::string_view(line).substr(0, eq) == key) return &line;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string>& ConfigLines() { return g_lines; }

std::string GetOrSetConfigValue(std::string_view key) {
  const std::string* line = FindKeyLine(key);
  // Skips the key and its "=": FONT=Arial gives Arial from position 5, and a further "=" stays in
  // the value.
  return line ? line->substr(key.size() + 1) : std::string();
}

std::string GetOrSetConfigValue(std::string_view key, std::string_view value) {
  std::string text = std::string(key) + "=" + std::string(value);
  if (std::string* line = FindKeyLine(key)) {
    *line = std::move(text);
  } else {
    g_lines.insert(g_lines.begin(), std::move(text));
  }
  return {};
}

Outcome WriteConfigFile(const std::string& suffix) {
  const std::string path = Paths().currentConfigPath + suffix;
  if (WriteCp1252LinesAtomic(path, g_lines, 0600)) return {};
  return Outcome::Failed(FailureKind::Device, "Fehler beim Schreiben der Konfigurationsdatei!");
}

ProfileEditStart BeginProfileEdit(bool multiUser) {
  if (multiUser && !CreateConfigLockFile(Paths().configLockPath))
    return {Outcome::Failed(FailureKind::Locked, kConfigLockedMessage), {}};
  if (ReadTextFileLines(Paths().currentConfigPath, g_lines) == 0) {
    // The lock is already held here; returning without closing it would keep other users out.
    if (multiUser) CloseConfigLockFile();
    return {Outcome::Failed(FailureKind::NotFound,
                            "Die aktuelle Konfigurationsdatei kann nicht gelesen werden!"),
            {}};
  }
  // Written before a line is changed, so the "x" file holds the profile as it was read.
  ProfileEditStart started{{}, WriteConfigFile("x")};
  g_editing = true;
  return started;
}

ProfileEditEnd EndProfileEdit(bool confirmed, bool multiUser, const Tell& tell) {
  ProfileEditEnd ended;
  // The rewrite goes through a temporary file: when it fails the old profile is still there,
  // and loading it again would only undo what the pages have set at once.
  if (confirmed) {
    ended.written = WriteConfigFile();
    if (ended.written.Ok())
      ended.reloadFailed = LoadConfiguration(Paths().currentConfigPath, tell) == 0;
  }
  // Released after the rewrite and reload, so another user's edit starts from the finished file.
  if (multiUser) CloseConfigLockFile();
  g_editing = false;
  return ended;
}

bool ProfileEditInProgress() { return g_editing; }

}  // namespace kalvo
