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

  // --- keys used by data (address and product data); merge into the key table ---
  // Connections of the four data areas (the passwords in plain form once read).
  std::string ODBCDSN;
  std::string ODBCUID;
  std::string ODBCPWD;
  std::string ODBCTABLE;
  int ODBCTOP = 0;
  std::string ODBCPRDSN;
  std::string ODBCPRUID;
  std::string ODBCPRPWD;
  std::string ODBCPRTABLE;
  int ODBCPRTOP = 0;
  std::string ODBCPROTADRDSN;
  std::string ODBCPROTADRUID;
  std::string ODBCPROTADRPWD;
  std::string ODBCPROTADRTABLE = "protadr";
  int ODBCPROTADRTOP = 1;
  std::string ODBCPROTPRDSN;
  std::string ODBCPROTPRUID;
  std::string ODBCPROTPRPWD;
  std::string ODBCPROTPRTABLE = "protpr";
  int ODBCPROTPRTOP = 1;
  // Column lists (the whole value; their parts also go to the field-name lists of data/).
  std::string ODBCID;
  std::string ODBCKUNDENNUMMER;
  std::string ODBCNAME1;
  std::string ODBCNAME2;
  std::string ODBCNAME3;
  std::string ODBCSTRASSE;
  std::string ODBCTITEL;
  std::string ODBCANREDE1;
  std::string ODBCANREDE2;
  std::string ODBCANREDE3;
  std::string ODBCANREDE4;
  std::string ODBCANREDE5;
  std::string ODBCVORNAME;
  std::string ODBCZUNAME;
  std::string ODBCVAR1;
  std::string ODBCVAR2;
  std::string ODBCVAR3;
  std::string ODBCVAR4;
  std::string ODBCVAR5;
  std::string ODBCDATUM;
  std::string ODBCPLZ;
  std::string ODBCORT;
  std::string ODBCLAND;
  std::string ODBCXUID;
  std::string ODBCEMAIL;
  std::string ODBCHANDY;
  std::string ODBCOPTIONAL;
  std::string ODBCINFO;
  std::string ODBCTELEFON;
  std::string ODBCFAX;
  std::string ODBCSORT;
  std::string ODBCPRID;
  std::string ODBCPRSTUECK;
  std::string ODBCPRSTAFFEL;
  std::string ODBCPRKURZBEZ;
  std::string ODBCPRBEZ;
  std::string ODBCPRSORT;
  std::string ODBCPRMWST;
  std::string ODBCPRPREIS;
  // Salutation rules: text, "¿¿" (the bytes 0xBF 0xBF on disk), key.
  std::string ANREDETEXT1 = "Hallo !!VORNAME!¿¿1";
  std::string ANREDETEXT2 = "Sehr geehrte Frau !!TITEL !!ZUNAME!¿¿Fr";
  std::string ANREDETEXT3 = "Sehr geehrter Herr !!TITEL !!ZUNAME!¿¿He";
  std::string ANREDETEXT4 = "Sehr geehrter Abteilungsleiter!¿¿Abt";
  std::string ANREDETEXT5 = "¿¿";
  std::string ANREDELEER = "Sehr geehrte Damen und Herren!";
  int ANREDEPOSITION = 0;
  int STRASSENZUSATZZEILE = 0;
  int KALVOSQLLOGFILE = 0;
};

ConfigValues& Config();
void ResetConfigValues();

}  // namespace kalvo
