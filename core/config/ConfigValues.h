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

  // --- keys used by the main window; merge into the key table ---
  int KONDITIONENANZ = 1;
  int KALVOSQLLOGFILE = 0;
  int KOPIEREDOKUMENTE = 0;
  std::string KOPIEEMAIL;
  std::string DOCBEARBEITER;
  int ODBCKUNDENNRADDITION = 0;
  std::string SMTPSERVER, ABSENDEREMAIL, POSVARRAEMAIL, BCCEMAIL, POSVARRAUSER;
  // The program that opens files and addresses on the desktop, and the street-map page.
  std::string DATEIOEFFNER = "xdg-open";
  std::string KARTENURL = "https://www.kalvento.at/maps/?Ziel=";
  std::string HOMEPAGEURL = "https://www.kalvento.at/";

  // Built-in tables (Austrian forms; LoadConfiguration switches January for other countries).
  std::array<std::string, 12> MonthNamesShort = {"Jän.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                                 "Juli", "Aug.", "Sep.",  "Okt.", "Nov.", "Dez."};
  std::array<std::string, 12> MonthNamesLong = {"Jänner", "Februar",   "März",    "April",
                                                "Mai",    "Juni",      "Juli",    "August",
                                                "September", "Oktober", "November", "Dezember"};

  // --- keys used by app/document; merge into the key table ---
  int EINZELPREISNACHKOMMASTELLEN = 2;
  int PRODUKTZEILEN = 3;
  std::string STUNDENMINUTENUMWANDLUNGTXT = "h:m";
  int WAEHRUNGIST = 0;
  std::string ANREDELEER = "Sehr geehrte Damen und Herren!";
  std::string VARBEZ1 = "!!VAR1";
  std::string VARBEZ2 = "!!VAR2";
  std::string VARBEZ3 = "!!VAR3";
  std::string VARBEZ4 = "!!VAR4";
  std::string VARBEZ5 = "!!VAR5";
  int ERLAGSCHEINTYPE = 0;  // payment slip form: 0 none, 1 A4, 2 A3
  // Item rows of a page in text lines: full following page, back of the first, first page,
  // first page with the payment slip.
  std::array<int, 4> RECHPRODUKTLAENGEN = {48, 30, 24, 9};

  // --- keys used by the document editor; merge into the key table ---
  int PRODUKTNUMMER = 1;
  int MWSTEDITIERBAR = 1;
  std::string STANDARDMWST;
  int SMSSERVICE = 0;
  std::string QUITTUNGVORLAGE =
      "\r\n\r\n\r\n\r\n\r\nHiermit bestätigen wir den Barerhalt von !!WAEHRUNG!!: "
      "===!!QUITTUNGSBETRAG!!===.";
  std::string FONT = "Arial";
  int STANDARDFONTGROESSE = 11;
};

ConfigValues& Config();
void ResetConfigValues();

}  // namespace kalvo
