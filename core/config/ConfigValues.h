#pragma once
// The program-wide configuration values, one member per profile key, named as the key.
// Members hold their start values; the profile reader fills them.
#include <array>
#include <string>

namespace kalvo {

struct ConfigValues {
  // Sender, numbering and editing.
  int EIGENERLAENDERCODE = 43;
  int HONORARNOTE = 0;
  int DATUMFORMAT = 0;
  int ALTERNATIVSTATUSFARBEN = 0;
  int BEEPON = 0;
  std::string EIGENETELEFONVORWAHL;
  // Print layout: lines of letter text on the first and on each following page.
  std::array<int, 2> BRIEFTEXTZEILEN = {38, 58};
  // Document backup folder for PDF copies.
  std::string PDFSICHERUNGSPFAD;

  // Built-in tables (Austrian forms; LoadConfiguration switches January for other countries).
  std::array<std::string, 12> MonthNamesShort = {"Jän.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                                 "Juli", "Aug.", "Sep.",  "Okt.", "Nov.", "Dez."};
  std::array<std::string, 12> MonthNamesLong = {"Jänner", "Februar",   "März",    "April",
                                                "Mai",    "Juni",      "Juli",    "August",
                                                "September", "Oktober", "November", "Dezember"};

  // --- keys used by the logs, the value table and the file cipher; merge into the key table ---
  int LOGMAX = 1000;
  int KALVOSQLLOGFILE = 0;
  int PRODUKTZEILEN = 3;
  int EMAILDIALOG = 0;
  std::string SMTPSERVER;
  std::string ABSENDEREMAIL;
  std::string BCCEMAIL;
  // The password of enciphered transfer copies (TransferPassword); a password key, stored
  // scrambled like KOPIEPASSWORT. Peers use the same default.
  std::string TRANSFERPASSWORT = "KalpoNeviZ";
};

ConfigValues& Config();
void ResetConfigValues();

}  // namespace kalvo
