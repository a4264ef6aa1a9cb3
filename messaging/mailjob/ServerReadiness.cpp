/*
 * Compares the server settings with two tables of required keys, then looks for the kalvopostie
 * program and at the loaded profile's mail settings, gathering one line of text per finding. Only
 * an empty key of the first table or the absent program forbids polling; findings about replies
 * and SMTP are told while polling stays allowed. The lines become one message at the end, under a
 * heading that depends on canPoll.
 */
#include "messaging/mailjob/ServerReadiness.h"

#include <vector>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/ServerSettings.h"
#include "core/FileHelpers.h"

namespace kalvo {
namespace {

struct RequiredKey {
  const char* name;
  // A pointer to member, so one loop can test every setting of a table; nothing ties it to name,
  // so a new row must pair the two correctly.
  std::string ServerSettings::*field;
};

// Without these the mailbox cannot be fetched or a job's account not found.
const RequiredKey kPollKeys[] = {
    {"MAILPOP3", &ServerSettings::MAILPOP3},
    {"MAILUSER", &ServerSettings::MAILUSER},
    {"MAILPASSWORD", &ServerSettings::MAILPASSWORD},
    {"ODBCKALVENTODSN", &ServerSettings::ODBCKALVENTODSN},
    {"ODBCKALVENTOTABLE", &ServerSettings::ODBCKALVENTOTABLE},
    {"ODBCKALVENTOLIZENZSUCHFELD", &ServerSettings::ODBCKALVENTOLIZENZSUCHFELD},
    {"ODBCKALVENTOGUELTIG", &ServerSettings::ODBCKALVENTOGUELTIG},
    {"ODBCKALVENTOID", &ServerSettings::ODBCKALVENTOID},
    {"ODBCKALVENTOEMAIL", &ServerSettings::ODBCKALVENTOEMAIL},
};
// Without this the jobs run, but no reply goes out.
const RequiredKey kReplyKeys[] = {{"MAILABSENDER", &ServerSettings::MAILABSENDER}};

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  // The separator depends on text still being empty: MAILPOP3 and MAILUSER give "MAILPOP3,
  // MAILUSER".
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

}  // namespace

ServerReadiness CheckServerReadiness(const std::string& postiePath) {
  const ServerSettings& s = ServerConfig();
  const std::string settings = ServerSettingsPath();
  ServerReadiness r;
  std::vector<std::string> lines;

  std::vector<std::string> missing;
  for (const RequiredKey& k : kPollKeys)
    if ((s.*k.field).empty()) missing.push_back(k.name);
  if (!missing.empty()) {
    r.canPoll = false;
    lines.push_back("In '" + settings + "' fehlt: " + Joined(missing) + ".");
  }
  if (!FileExists(postiePath)) {
    r.canPoll = false;
    lines.push_back("Das Programm '" + postiePath + "' fehlt (es liegt im Programmverzeichnis).");
  }

  // Collected apart from the polling keys because canPoll must stay as it is here.
  std::vector<std::string> replyMissing;
  for (const RequiredKey& k : kReplyKeys)
    if ((s.*k.field).empty()) replyMissing.push_back(k.name);
  if (!replyMissing.empty())
    lines.push_back("In '" + settings + "' fehlt: " + Joined(replyMissing) +
                    " (Absender der Antworten).");
  // A server has no desktop mail program, and the gateway's password must not travel on a
  // mail program's command line: only the own SMTP client sends from here.
  const ConfigValues& c = Config();
  // SMTPSERVER is looked at only when MAPIINTERFACE is 0, so at most one of these two lines
  // appears.
  if (c.MAPIINTERFACE != 0)
    lines.push_back("Im geladenen Profil '" + Paths().currentConfigPath +
                    "' ist MAPIINTERFACE nicht 0: Antworten und SMS gehen nur über den eigenen "
                    "SMTP-Client (MAPIINTERFACE=0, SMTPSERVER), z. B. mit dem Profil "
                    "Server/server.cfg (Option -K).");
  else if (c.SMTPSERVER.empty())
    lines.push_back("Im geladenen Profil '" + Paths().currentConfigPath +
                    "' fehlt: SMTPSERVER (Antworten und SMS werden nicht versendet).");
  // No lines means canPoll is still true, since each step that clears it also adds a line.
  if (lines.empty()) return r;

  r.message = "Mail-Job-Server: ";
  r.message += r.canPoll ? "Es fehlen Einstellungen." : "Das Postfach wird nicht abgefragt.";
  for (const std::string& l : lines) r.message += "\n" + l;
  return r;
}

}  // namespace kalvo
