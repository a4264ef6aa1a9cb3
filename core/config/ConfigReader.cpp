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
  for (const ConfigKey& key : ConfigKeyTable())
    if (key.flags & kProgramStart) CopyConfigValue(key, Config(), next);
  Config() = std::move(next);
  ResetPrintLayoutRecords();
  Paths().ValueTableName.clear();
  RunDefaultSettingsSteps();
  return 0;
}

void ApplyConfigLine(std::string_view key, std::string_view value) {
  const bool account = ServingAccount();
  for (const ConfigKey* k : MatchingKeys(key)) {
    if (account && (k->flags & kNotInAccount)) continue;
    ApplyConfigKey(*k, value);
    if (k->flags & kEndsLadder) break;
  }
}

int ReadConfigFile(const std::string& path) {
  std::vector<std::string> lines;
  if (ReadTextFileLines(path, lines, 1) == 0) return 0;
  int count = 0;
  std::vector<std::string> groups;
  for (const std::string& line : lines) {
    if (MatchPattern(line, "^(.*)=(.*)", groups) < 2) continue;
    ++count;
    ApplyConfigLine(groups[0], groups[1]);
  }
  return count;
}

}  // namespace kalvo
