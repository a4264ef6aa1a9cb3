#pragma once
// The settings of the mail-job server mode that are not per account: kalvosv.cfg, read once
// when the mode starts.
#include <string>
#include <string_view>

#include "core/Tell.h"

namespace kalvo {

struct ServerSettings {
  std::string MAILPOP3;
  std::string MAILUSER;
  std::string MAILPASSWORD;
  std::string MAILABSENDER;
  std::string MAILBCC;
  std::string ODBCKALVENTODSN;
  std::string ODBCKALVENTOUSER;
  std::string ODBCKALVENTOPASSWORD;
  std::string ODBCKALVENTOTABLE;
  std::string ODBCKALVENTOLIZENZSUCHFELD;
  std::string ODBCKALVENTOGUELTIG;
  std::string ODBCKALVENTOID;
  // The column of the account's e-mail address: a job runs only for mail from there.
  std::string ODBCKALVENTOEMAIL;
  std::string SMSAPIID;
  std::string SMSUSER;
  std::string SMSPASSWORD;
  std::string SMSABSENDEREMAIL;
  std::string SMSZIELEMAIL;
  int A3VONOBEN = 0;
  int A3VONLINKS = 0;
  int A3004AUFDRUCK = 0;
  int A4VONOBEN = 0;
  int A4VONLINKS = 0;
  int A4004AUFDRUCK = 0;
  std::string A4ERLAGSCHEINDRUCKER;

  void Clear() { *this = ServerSettings(); }
};

ServerSettings& ServerConfig();

inline constexpr const char* kServerSettingsFile = "kalvosv.cfg";

// Stores the value of every field whose name the key text begins with. Passwords may be
// stored scrambled, as in profiles.
void ApplyServerConfigValue(std::string_view key, std::string_view value);

// The file read: DataFolder + "Server/kalvosv.cfg", or, when only that exists,
// DataFolder + "kalvosv.cfg"; the first when neither exists.
std::string ServerSettingsPath();

// Clears ServerConfig() and reads the file into it; the number of KEY=VALUE lines. A missing
// file is told and leaves the record empty.
[[nodiscard]] int ReadServerConfig(const Tell& tell);

}  // namespace kalvo
