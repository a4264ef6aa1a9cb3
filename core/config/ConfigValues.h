#pragma once
// The program-wide configuration values, one member per profile key, named as the key.
// Members hold their start values; the profile reader fills them. Keys whose parts fill print
// layout elements (TITEL, LOGOFORMAT, RECHTABELLE, ...) live in the print layout records instead.
// Passwords are held in clear text, texts as UTF-8.
#include <array>
#include <string>
#include <vector>

namespace kalvo {

struct SubtotalBar {
  int mode = 1;  // 0 off, 1 on, 2 also the final line on every page
  std::string text = "Zwischensumme:";
  bool operator==(const SubtotalBar&) const = default;
};

struct ConfigValues {
  // Sender, numbering and document editing.
  int EIGENERLAENDERCODE = 43;
  std::string EIGENETELEFONVORWAHL;
  std::string ABSTEXTZEILE;
  int ABSENDERUNTERSTRICHEN = 0;
  std::string STANDARDMWST;
  int MWSTEDITIERBAR = 1;
  int ODBCPRINKLMWST = 0;  // program start: a profile without the key keeps the previous value
  std::string DOCBEARBEITER;
  int STARTRECHNUNGSNUMMER = 0;
  int STARTDOCNUMMER = 0;
  int HONORARNOTE = 0;
  int WAEHRUNGSFORMAT = 1;
  int WAEHRUNGIST = 0;
  int KONDITIONENANZ = 1;
  int KOPIEREDOKUMENTE = 0;
  int MAHNSTUFE = 0;
  int PRODUKTNUMMER = 1;
  int EINZELPREISE = 1;
  int EINZELPREISNACHKOMMASTELLEN = 2;
  int PRODUKTZEILEN = 3;
  int STRASSENZUSATZZEILE = 0;
  int ANREDEPOSITION = 0;
  std::string ANREDETEXT1 = "Hallo !!VORNAME!\u00BF\u00BF1";
  std::string ANREDETEXT2 = "Sehr geehrte Frau !!TITEL !!ZUNAME!\u00BF\u00BFFr";
  std::string ANREDETEXT3 = "Sehr geehrter Herr !!TITEL !!ZUNAME!\u00BF\u00BFHe";
  std::string ANREDETEXT4 = "Sehr geehrter Abteilungsleiter!\u00BF\u00BFAbt";
  std::string ANREDETEXT5 = "\u00BF\u00BF";
  std::string ANREDELEER = "Sehr geehrte Damen und Herren!";
  std::string VARBEZ1 = "!!VAR1";
  std::string VARBEZ2 = "!!VAR2";
  std::string VARBEZ3 = "!!VAR3";
  std::string VARBEZ4 = "!!VAR4";
  std::string VARBEZ5 = "!!VAR5";
  std::string ZAHLUNGTXT = "nach Rechnungserhalt, innerhalb";
  std::string NETTOTEXT;
  std::string STUNDENMINUTENUMWANDLUNGTXT = "h:m";
  int DATUMFORMAT = 0;
  int MAXDOKUSANZEIGEN = 20000;
  int ALTERNATIVSTATUSFARBEN = 0;
  int FARBEFAELLIGAM = 0;
  int FARBEENDBETRAG = 0;
  int BEEPON = 0;

  // Print layout: fonts, pictures and switches.
  std::string FONT = "Arial";
  int STANDARDFONTGROESSE = 11;
  std::string OCRFONT;
  std::string MARKEBMP = "Marke.bmp";
  std::string LOGODATEI;          // the small logo name is in PrintLayout
  std::string UNTERSCHRIFTDATEI;
  int GRAFIKBEARBEITER = 0;
  int BARCODETYPE = 0;
  int LOGOAUFDRUCKER = 1;
  int ENDETEXTMITLOGO = 0;
  int LOGOLEFTKORR = 410;
  int FENSTERLEFTKORR = 0;
  int SEITENNUMMERN = 1;
  int SEITENNUMMERNRECHTS = 1;
  int SEITENUEBER1LOGOUNTERDRUECKEN = 0;
  int ANGEBOTUNTERSTREICHEN = 1;
  int FALTMARKE = 0;
  int OMRMARKE = 0;
  // Lines of letter text on the first and on each following page (program start).
  std::array<int, 2> BRIEFTEXTZEILEN = {38, 58};

  // Totals, end texts, dunning, payment slip and receipt.
  std::string ENDSUMMETXT;
  std::string ENDSUMMEMWSTOHNETXT;
  std::string MWSTTXT;
  std::string RABATTSUMMETXT;
  std::string FAELLIGPERVORKASSETXT = "Bezahlung fällig per Vorkasse!";
  std::string NETTOSUMMETXT;
  std::string GESAMTPREISTXT;
  SubtotalBar ZWISCHENSUMMENBALKEN;
  std::array<int, 2> BALKENATTRIBUT = {0, 2};  // line flags, fill flags
  int FIXEENDBETRAGSPOSITION = 0;
  int FIXERENDBETRAGNOCHEINMAL = 1;
  std::string DANKEFUERAUFTRAG;  // line breaks as CRLF
  std::string ANGEBOTENDETEXT;
  std::string KVENDETEXT;
  std::string LIEFERSCHEINENDETEXT;
  int ENDETEXTFONTGROESSE = 0;
  int SKONTOTAGE = 3;
  std::string MAHNSPESENTEXT = "Mahnspesen:";
  int MAHNUNGSFAELLIGDATUMISTDOKDATUM = 0;
  int ERLAGSCHEINTYPE = 0;  // 1 A4, 2 A3
  int A4ERLAGSCHEINPOS = 1900;
  int A3ERLAGSCHEINPOS = 2950;
  int ERLAGKUNDENDATEN = 0;
  int KUNDENNUMMERAUFDOK = 1;
  int ERLAG004AUFDRUCK = 0;
  std::string ERLAGBANKTXT;  // each line followed by a line feed
  std::string ERLAGEMPFTXT;
  std::string ERLAGKONTONR;
  std::string ERLAGBLZ;
  std::string QUITTUNGVORLAGE =
      "\r\n\r\n\r\n\r\n\r\nHiermit bestätigen wir den Barerhalt von !!WAEHRUNG!!: "
      "===!!QUITTUNGSBETRAG!!===.";

  // Address, product and document store databases.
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
  std::string ODBCID;
  std::string ODBCPRID;
  // Columns the database fills itself (AddressAutoColumns, ProductAutoColumns,
  // DocumentHeaderAutoColumns, DocumentLinesAutoColumns).
  std::vector<std::string> ODBCAUTO;
  std::vector<std::string> ODBCPRAUTO;
  std::vector<std::string> ODBCPROTADRAUTO = {"ID"};
  std::vector<std::string> ODBCPROTPRAUTO = {"ID"};
  // Column positions of the pick lists.
  std::vector<std::string> ODBCAUSWAHLPOS;
  std::vector<std::string> ODBCPRAUSWAHLPOS;
  std::vector<std::string> ODBCPROTADRAUSWAHLPOS;
  int ODBCKUNDENNRADDITION = 0;
  int PRODUKTNREINDEUTIG = 1;  // held inverted; program start 1: prefix search
  double ODBCPRKORRPREIS = 0.0;
  // Address columns (each value also goes, part by part, into AddressFieldNames).
  std::string ODBCNAME3;
  std::string ODBCNAME2;
  std::string ODBCNAME1;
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
  std::string ODBCKUNDENNUMMER;
  std::string ODBCSORT;
  // Product columns (each value also goes into ProductFieldNames).
  std::string ODBCPRSTUECK;
  std::string ODBCPRSTAFFEL;
  std::string ODBCPRKURZBEZ;
  std::string ODBCPRBEZ;
  std::string ODBCPRSORT;
  std::string ODBCPRMWST;
  std::string ODBCPRPREIS;

  // E-mail, SMS and fax.
  std::string SMTPSERVER;
  std::string ABSENDEREMAIL;
  std::string BCCEMAIL;
  int MAPIINTERFACE = 1;
  int MAPIDIALOG = 1;
  int EMAILDIALOG = 0;
  std::string EMAILTEXTRECH;
  std::string EMAILTEXTDOC;
  std::string EMAILTEXTMAHN;
  std::string KOPIEEMAIL;
  std::string KOPIEPASSWORT;
  std::string POSVARRAEMAIL;
  std::string POSVARRAUSER;
  int POSVARRAVERSCHL = 0;
  int SMSSERVICE = 0;
  std::string SMSABSENDER;
  std::string SMSABSENDEREMAIL;
  std::string SMSZIELEMAIL;
  std::string SMSAPIID;
  std::string SMSUSER;
  std::string SMSPASSWORD;
  int SMSTEXTLEN = 160;
  std::string FAXSEQUENZ = "@@NUMMER [FAXNUMMER]@@";

  // PDF folders.
  std::string PDFVERZEICHNIS;  // with trailing "/" when set
  std::string PDFDATEIPRAEFIX;
  std::string PDFSICHERUNGSPFAD;

  // Network, update and logs.
  std::string SERVERNAME;
  int SERVERPROTOKOLL = 0;  // program start
  int SERVERPORT = 2000;    // program start
  int AUTOUPDATECHECK = 0;
  std::string UPDATEURL;
  int LOGMAX = 1000;
  int KALVOSQLLOGFILE = 0;
  // Seconds a save or deletion waits for the document store another workstation has locked,
  // before it gives up and stores nothing.
  int DOKUSPERRWARTEZEIT = 15;

  // Desktop hand-overs: the program that opens files and addresses, the street-map page and the
  // product's home page.
  std::string DATEIOEFFNER = "xdg-open";
  std::string KARTENURL = "https://www.kalvento.at/maps/?Ziel=";
  std::string HOMEPAGEURL = "https://www.kalvento.at/";
  // The online window's other pages: the version page, the maker's and the letter service's
  // home pages, the sample letters and the update news.
  std::string VERSIONSURL = "https://www.kalvento.at/aktversion.html";
  std::string HERSTELLERURL = "https://www.ostrel.at/";
  std::string BRIEFDIENSTURL = "https://www.posvarra.at/";
  std::string MUSTERBRIEFURL = "https://www.kalvento.at/musterbriefe/";
  std::string UPDATEINFOURL = "https://www.kalvento.at/updateinfo.html";
  // The password of enciphered transfer copies, a password key stored scrambled like
  // KOPIEPASSWORT. Peers use the same default.
  std::string TRANSFERPASSWORT = "KalpoNeviZ";

  // Built-in addresses, kept as settings so a site can change them without a new program:
  // the update archive that replaces an UPDATEURL without "kalvento", and the letter service's
  // former and current mail addresses that the POSVARRAEMAIL rule exchanges.
  std::string STANDARDUPDATEURL = "http://www.kalvento.at/update/KALVO.ZIP";
  std::string BRIEFDIENSTALTEMAIL = "brief@posvarra.at";
  std::string BRIEFDIENSTEMAIL = "auftrag@posvarra.at";

  // What the reader derives beside the keys.
  std::vector<std::string> addressFieldNames;  // every part of the address column keys, in order
  std::vector<std::string> productFieldNames;
  std::string backupTemplateFolder;  // PDFSICHERUNGSPFAD + "Vorlagen/"

  // Built-in tables (Austrian forms; LoadConfiguration switches January for other countries).
  std::array<std::string, 12> monthNamesShort = {"Jän.", "Feb.", "März", "Apr.", "Mai",  "Juni",
                                                 "Juli", "Aug.", "Sep.", "Okt.", "Nov.", "Dez."};
  std::array<std::string, 12> monthNamesLong = {"Jänner",    "Februar", "März",     "April",
                                                "Mai",       "Juni",    "Juli",     "August",
                                                "September", "Oktober", "November", "Dezember"};
  std::array<std::string, 26> placeholderNames = {
      "!!NAME3",      "!!NAME1",    "!!NAME2",    "!!STRASSE", "!!ORT",      "!!PLZ",
      "!!LAND",       "!!TITEL",    "!!VORNAME",  "!!ZUNAME",  "!!TELEFON",  "!!HANDY",
      "!!EMAIL",      "!!OPTIONAL", "!!SELDATUM", "!!UID",     "!!KUNDENNR", "!!DOKUNR",
      "!!PERSANREDE", "!!SELMONAT", "!!DOKUTYPE", "!!VAR1",    "!!VAR2",     "!!VAR3",
      "!!VAR4",       "!!VAR5"};

  // --- keys used by the output commands; merge into the key table ---
  // The letter service's partner prefix that user names must contain, and its sign-up page.
  std::string BRIEFDIENSTPARTNER = "9964/";
  std::string BRIEFDIENSTANMELDUNG = "https://www.posvarra.at/anmeldung";
  // The letter service's test account: a user name holding it passes the settings check too.
  std::string BRIEFDIENSTTESTKONTO = "0000/test";
};

ConfigValues& Config();
void ResetConfigValues();

}  // namespace kalvo
