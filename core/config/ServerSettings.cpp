/*
 * Reads the mail-job server's own settings file into the shared ServerConfig(). ReadServerConfig
 * finds the file through ServerSettingsPath, splits its lines with MatchPattern and passes key and
 * value to ApplyServerConfigValue, which looks the key up in kServerKeys and writes the field
 * through a member pointer. A new setting needs a field in ServerSettings and a row in that table.
 */
#include "core/config/ServerSettings.h"

#include <variant>
#include <vector>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/PasswordScrambler.h"
#include "core/config/TextFileLines.h"
#include "platform/Decimal.h"
#include "platform/FileLookup.h"

namespace kalvo {
namespace {

using S = ServerSettings;
struct ServerKey {
  std::string_view name;
  // The alternative held decides how a value is stored: as text or converted to int.
  std::variant<std::string S::*, int S::*> field;
  bool password = false;
};

const ServerKey kServerKeys[] = {
    {"MAILPOP3", &S::MAILPOP3},
    {"MAILUSER", &S::MAILUSER},
    {"MAILPASSWORD", &S::MAILPASSWORD, true},
    {"MAILABSENDER", &S::MAILABSENDER},
    {"MAILBCC", &S::MAILBCC},
    {"ODBCKALVENTODSN", &S::ODBCKALVENTODSN},
    {"ODBCKALVENTOUSER", &S::ODBCKALVENTOUSER},
    {"ODBCKALVENTOPASSWORD", &S::ODBCKALVENTOPASSWORD, true},
    {"ODBCKALVENTOTABLE", &S::ODBCKALVENTOTABLE},
    {"ODBCKALVENTOLIZENZSUCHFELD", &S::ODBCKALVENTOLIZENZSUCHFELD},
    {"ODBCKALVENTOGUELTIG", &S::ODBCKALVENTOGUELTIG},
    {"ODBCKALVENTOID", &S::ODBCKALVENTOID},
    {"ODBCKALVENTOEMAIL", &S::ODBCKALVENTOEMAIL},
    {"SMSAPIID", &S::SMSAPIID},
    {"SMSUSER", &S::SMSUSER},
    {"SMSPASSWORD", &S::SMSPASSWORD, true},
    {"SMSABSENDEREMAIL", &S::SMSABSENDEREMAIL},
    {"SMSZIELEMAIL", &S::SMSZIELEMAIL},
    {"A3VONOBEN", &S::A3VONOBEN},
    {"A3VONLINKS", &S::A3VONLINKS},
    {"A3004AUFDRUCK", &S::A3004AUFDRUCK},
    {"A4VONOBEN", &S::A4VONOBEN},
    {"A4VONLINKS", &S::A4VONLINKS},
    {"A4004AUFDRUCK", &S::A4004AUFDRUCK},
    {"A4ERLAGSCHEINDRUCKER", &S::A4ERLAGSCHEINDRUCKER},
};

}  // namespace

void ApplyServerConfigValue(std::string_view key, std::string_view value) {
  for (const ServerKey& k : kServerKeys) {
    // Compares as many characters as the name has, so MAILUSER2 also sets MAILUSER, while the
    // shorter MAIL matches nothing. The loop goes on after a hit; no name in the table begins with
    // another, so one key sets at most one field.
    if (key.substr(0, k.name.size()) != k.name) continue;
    if (auto text = std::get_if<std::string S::*>(&k.field)) {
      ServerConfig().**text = k.password ? PasswordFromStoredValue(value) : std::string(value);
    } else {
      ServerConfig().*std::get<int S::*>(k.field) = int(LeadingInteger(value));
    }
  }
}

std::string ServerSettingsPath() {
  const std::string inServerFolder = Paths().dataFolder + "Server/" + kServerSettingsFile;
  if (FindFile(inServerFolder)) return *FindFile(inServerFolder);
  if (auto inDataFolder = FindFile(Paths().dataFolder + kServerSettingsFile)) return *inDataFolder;
  return inServerFolder;
}

int ReadServerConfig(const Tell& tell) {
  std::vector<std::string> lines;
  // A file that cannot be read has been told, and sets nothing.
  static_cast<void>(ReadTextFileLines(ServerSettingsPath(), lines, tell));
  // Cleared even when the read failed, so settings of an earlier read do not linger.
  ServerConfig().Clear();
  int count = 0;
  std::vector<std::string> groups;
  for (const auto& line : lines) {
    if (MatchPattern(line, "(.*)=(.*)", groups) < 2) continue;
    // Counted before the lookup: a line with an unknown key counts as well.
    ++count;
    ApplyServerConfigValue(groups[0], groups[1]);
  }
  return count;
}

}  // namespace kalvo
