/*
 * Splits a profile into lines and each line into key and value, then applies the matching table
 * keys in ladder order. Reading changes just what the matched keys fill, so values of an earlier
 * profile stay unless SetDefaultSettings() runs first.
 */
#include "core/config/ConfigReader.h"

#include <vector>

#include "core/Globals.h"
#include "core/config/ConfigKeyRules.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileHooks.h"
#include "core/config/TextFileLines.h"

namespace kalvo {

int SetDefaultSettings() {
  ConfigValues next;
  // Program-start values must reach next before the assignment below overwrites Config(), their
  // source.
  for (const ConfigKey& key : ConfigKeyTable())
    if (key.flags & kProgramStart) CopyConfigValue(key, Config(), next);
  Config() = std::move(next);
  ResetPrintLayoutRecords();
  Paths().valueTableName.clear();
  RunDefaultSettingsSteps();
  return 0;
}

bool ApplyConfigLine(std::string_view key, std::string_view value, const Tell& tell) {
  const bool account = ServingAccount();
  const std::vector<const ConfigKey*> keys = MatchingKeys(key);
  for (const ConfigKey* k : keys) {
    if (account && (k->flags & kNotInAccount)) continue;
    ApplyConfigKey(*k, value, tell);
    if (k->flags & kEndsLadder) break;
  }
  // A line whose matches were all skipped for a client account still gives true, so ReadConfigFile
  // counts it.
  return !keys.empty();
}

int ReadConfigFile(const std::string& path, const Tell& tell, std::string* refusal) {
  std::vector<std::string> lines;
  if (ReadTextFileLines(path, lines, tell, refusal) == 0) return 0;
  int count = 0;
  std::vector<std::string> groups;
  for (const std::string& line : lines) {
    if (MatchPattern(line, "^(.*)=(.*)", groups) < 2) continue;
    // Random bytes or a text of another encoding hold "=" too: only a known key makes the file a
    // profile.
    if (ApplyConfigLine(groups[0], groups[1], tell)) ++count;
  }
  return count;
}

}  // namespace kalvo
