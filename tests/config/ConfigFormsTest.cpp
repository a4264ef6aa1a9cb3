// Every value form and special rule of the profile keys, one profile per case, written as the
// Windows-1252 bytes a profile holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "config/ConfigTestSupport.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/NumberText.h"
#include "core/PasswordScrambler.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileLoading.h"
#include "platform/Cp1252.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// One row of the table below: a profile, the value to look at once it is loaded, and the text that
// value must give. Comparing text lets a single row type cover numbers, strings, lists and whole
// layout elements.
struct FormCase {
  const char* what;
  // The source is UTF-8, so letters outside ASCII are written here as byte escapes: ä is \xE4 in
  // the profile and a plain letter in expected. Such a row therefore checks the conversion of the
  // code page along with its rule.
  std::string profile;  // Windows-1252 bytes
  // A function and not a value, because the table is built before main runs and the settings exist
  // only after the row's own load. It takes no argument and reads the global settings and layout.
  std::function<std::string()> actual;
  // Some of these are derived. A start number keeps its last five digits, so 199999 expects 99999
  // and 2026000123 expects 123. A PDF folder of 300 letters is cut to 255 and then gets its
  // closing slash, which makes the expected size 256.
  std::string expected;  // UTF-8
};

std::string I(int v) { return LongToText(v); }
// Puts a bar between the parts, so that a list's length and order show in one string: {"A", "B"}
// gives A|B, and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : "|") + s;
  return out;
}
// Writes an element's fields in a fixed order, so one string shows both what a key set and what it
// left alone. DATUM=100,200,right gives 100,200,0,0,0,64,11,0,, with position 100,200, flag 64 for
// right, size 11 untouched and both texts empty. In the rows center gives 128, and left gives 32,
// as does a word that is not matched exactly, such as Center. Positions and extents stop at 4200
// in either direction, so -3000000000 reads -4200.
std::string Place(const PrintElement& e) {
  return I(e.X) + "," + I(e.Y) + "," + I(e.width) + "," + I(e.height) + "," + I(e.extra) + "," +
         I(e.flags) + "," + I(e.fontSize) + "," + I(e.lastValue) + "," + e.text + "," +
         e.secondText;
}
// Lists the column widths only. The table's top position and its titles are separate fields, which
// the rows add themselves where they matter, as in 900|100,0,1000,400,0,600.
std::string Widths(const ItemTableColumns& t) {
  std::string out;
  for (int w : t.widths) out += (out.empty() ? "" : ",") + I(w);
  return out;
}
// Short names keep a row on one line. The row functions call them when they run, so each reads the
// settings as its own load left them.
ConfigValues& C() { return Config(); }
PrintLayout& L() { return Layout(); }

// Made with the program's own encoding function, so the row checks that a stored password reads
// back, whatever the stored form looks like. It has to stay above kCases: objects at namespace
// scope in one source file are initialised in the order they are written, and the password row
// copies this string while the table is being built.
const std::string kScrambled = Utf8ToCp1252(*StoredPasswordForm("Pässwort"));

// Each row stands alone, since the test resets the globals before it; the order of the lines
// inside one profile does count. WAEHRUNGIST=1 above ENDSUMMETXT gives francs, below it euro. In
// RECHTABELLE the first number is the top, and a column that is switched off hands its width to
// the third: from 100,200,300,400,500,600, PRODUKTNUMMER=0 makes 100,0,500,400,500,600, and
// EINZELPREISE=0 on top of it makes the third 200+300+500=1000 and the fifth 0.
const std::vector<FormCase> kCases = {
    // Forms.
    {"text keeps blanks", "NETTOTEXT=  netto 10 Tage  \r\n", [] { return C().NETTOTEXT; }, "  netto 10 Tage  "},
    {"text keeps further =", "ANREDELEER=a=b=c\r\n", [] { return C().ANREDELEER; }, "a=b=c"},
    {"trimmed text", "EMAILTEXTRECH=  rech.txt \r\n", [] { return C().EMAILTEXTRECH; }, "rech.txt"},
    {"integer with sign and tail", "SKONTOTAGE= -14 Tage\r\n", [] { return I(C().SKONTOTAGE); }, "-14"},
    {"integer stops at point", "SKONTOTAGE=2.7\r\n", [] { return I(C().SKONTOTAGE); }, "2"},
    {"integer without digits", "SKONTOTAGE=abc\r\n", [] { return I(C().SKONTOTAGE); }, "0"},
    {"empty integer reads 0", "MAPIINTERFACE=\r\n", [] { return I(C().MAPIINTERFACE); }, "0"},
    {"integer by decimal truncates", "WAEHRUNGSFORMAT=2.7\r\n", [] { return I(C().WAEHRUNGSFORMAT); }, "2"},
    {"integer by decimal toward zero", "KONDITIONENANZ=-0.5\r\n", [] { return I(C().KONDITIONENANZ); }, "0"},
    {"integer by decimal exponent", "PRODUKTNUMMER=1e1\r\n", [] { return I(C().PRODUKTNUMMER); }, "10"},
    {"decimal ends at comma", "ODBCPRKORRPREIS=1,5\r\n", [] { return FormatNumber(C().ODBCPRKORRPREIS, 2); }, "1.00"},
    {"decimal", "ODBCPRKORRPREIS=1.25\r\n", [] { return FormatNumber(C().ODBCPRKORRPREIS, 2); }, "1.25"},
    {"inverted flag 1", "PRODUKTNREINDEUTIG=1\r\n", [] { return I(C().PRODUKTNREINDEUTIG); }, "0"},
    {"inverted flag 0", "PRODUKTNREINDEUTIG=0\r\n", [] { return I(C().PRODUKTNREINDEUTIG); }, "1"},
    {"list with a missing part", "BALKENATTRIBUT=3\r\n", [] { return I(C().BALKENATTRIBUT[0]) + "," + I(C().BALKENATTRIBUT[1]); }, "3,2"},
    {"list parts trimmed, extra ignored", "BALKENATTRIBUT= 4 , 5 ,6\r\n", [] { return I(C().BALKENATTRIBUT[0]) + "," + I(C().BALKENATTRIBUT[1]); }, "4,5"},
    {"list empty part counts", "ZWISCHENSUMMENBALKEN=,Summe\r\n", [] { return I(C().ZWISCHENSUMMENBALKEN.mode) + C().ZWISCHENSUMMENBALKEN.text; }, "0Summe"},
    {"last part counts", "ODBCKUNDENNRADDITION=1000,2000\r\n", [] { return I(C().ODBCKUNDENNRADDITION); }, "2000"},
    {"alignment right", "DATUM=100,200,right\r\n", [] { return Place(L().date); }, "100,200,0,0,0,64,11,0,,"},
    {"alignment other word", "UIDKUNR=1,2,Center\r\n", [] { return I(L().customerVatId.flags); }, "32"},
    {"password scrambled", "ODBCPWD=" + kScrambled + "\r\n", [] { return C().ODBCPWD; }, "Pässwort"},
    {"password plain", "SMSPASSWORD=klar\r\n", [] { return C().SMSPASSWORD; }, "klar"},
    {"password that does not decode", "KOPIEPASSWORT=zz!\xBF!\r\n", [] { return C().KOPIEPASSWORT; }, ""},
    // Key recognition.
    {"trailing characters after a name", "FONTX=Times\r\n", [] { return C().FONT; }, "Times"},
    {"blank before the key", " FONT=Times\r\nSKONTOTAGE=1\r\n", [] { return C().FONT; }, "Arial"},
    {"Helvetica becomes Arial", "FONT=Helvetica Neue\r\n", [] { return C().FONT; }, "Arial"},
    {"longer key also sets the shorter", "SEITENNUMMERN=1\r\nSEITENNUMMERNRECHTS=0\r\n", [] { return I(C().SEITENNUMMERN) + I(C().SEITENNUMMERNRECHTS); }, "00"},
    {"SMSABSENDEREMAIL ends the ladder", "SMSABSENDEREMAIL=sms@x.at\r\n", [] { return C().SMSABSENDEREMAIL + "|" + C().SMSABSENDER; }, "sms@x.at|"},
    {"SMSABSENDER alone", "SMSABSENDER=0664\r\n", [] { return C().SMSABSENDER; }, "0664"},
    {"DATUMFORMAT leaves the date element", "DATUMFORMAT=1\r\n", [] { return I(C().DATUMFORMAT) + "," + Place(L().date); }, "1,1240,800,0,0,0,64,11,0,,"},
    {"comment, =, no = lines", "#FONT=a\r\n=FONT\r\nFONT\r\nSKONTOTAGE=5\r\n", [] { return C().FONT + I(C().SKONTOTAGE); }, "Arial5"},
    {"later line wins", "SKONTOTAGE=5\r\nSKONTOTAGE=7\r\n", [] { return I(C().SKONTOTAGE); }, "7"},
    // Line ends and code page.
    {"LF only", "SKONTOTAGE=5\nFONT=Times\n", [] { return C().FONT + I(C().SKONTOTAGE); }, "Times5"},
    {"extra carriage returns", "FONT=Times\r\r\n", [] { return C().FONT; }, "Times"},
    {"Jänner in a value", "VARBEZ1=J\xE4nner\r\n", [] { return C().VARBEZ1; }, "Jänner"},
    {"umlaut byte", "ANREDELEER=Liebe Kundin, gr\xFC\xDF Gott\r\n", [] { return C().ANREDELEER; }, "Liebe Kundin, grüß Gott"},
    {"long line read whole", "NETTOTEXT=" + std::string(600, 'n') + "\r\nSKONTOTAGE=4\r\n", [] { return I(int(C().NETTOTEXT.size())) + "," + I(C().SKONTOTAGE); }, "600,4"},
    // Sender, numbering, editing.
    {"one leading zero of the area code", "EIGENETELEFONVORWAHL=0043\r\n", [] { return C().EIGENETELEFONVORWAHL; }, "043"},
    {"payment prefix removed", "ZAHLUNGTXT=Zahlung: 14 Tage\r\n", [] { return C().ZAHLUNGTXT; }, "14 Tage"},
    {"invoice start 100000", "STARTRECHNUNGSNUMMER=100000\r\n", [] { return I(C().STARTRECHNUNGSNUMMER); }, "0"},
    {"invoice start 199999", "STARTRECHNUNGSNUMMER=199999\r\n", [] { return I(C().STARTRECHNUNGSNUMMER); }, "99999"},
    {"invoice start 99999", "STARTRECHNUNGSNUMMER=99999\r\n", [] { return I(C().STARTRECHNUNGSNUMMER); }, "99999"},
    {"invoice start with year", "STARTRECHNUNGSNUMMER=2026000123\r\n", [] { return I(C().STARTRECHNUNGSNUMMER); }, "123"},
    {"salutation rule bytes", "ANREDETEXT1=Hallo !!VORNAME!\xBF\xBFx\r\n", [] { return C().ANREDETEXT1; }, "Hallo !!VORNAME!¿¿x"},
    {"sender line into the address block", "ABSTEXTZEILE=Firma \x80 GmbH\r\n", [] { return C().ABSTEXTZEILE + "|" + AddressBlock().senderLine.text; }, "Firma € GmbH|Firma € GmbH"},
    // Print layout.
    {"label format", "ADRETTIKETTFORMAT=100,200,800,400,0\r\n", [] { return Place(AddressBlock().addressBlock); }, "200,100,800,400,0,32,11,0,,"},
    {"page format", "A4RECHNUNGSFORMAT=10,20,1900,2700,0,Arial,11\r\n", [] { return Place(L().a4Frame); }, "10,20,1900,2700,0,32,11,0,,Arial"},
    {"title text up to the comma", "TITEL=100,200,center,14,Rechnung, Kopie\r\n", [] { return Place(L().title); }, "100,200,0,0,0,128,14,0,Rechnung,"},
    {"logo format keeps the place", "LOGOFORMAT=1000,200\r\n", [] { return Place(L().logo); }, "150,50,1000,200,0,32,11,0,,"},
    {"free text", "TEXTAUFDOKUMENT=1,2,right,8,5,Hallo\r\n", [] { return Place(L().documentText); }, "1,2,0,0,0,64,8,5,Hallo,"},
    {"item row counts", "RECHPRODUKTLAENGEN=40,20\r\n", [] { return I(L().itemRowCounts[0]) + I(L().itemRowCounts[1]) + I(L().itemRowCounts[2]) + I(L().itemRowCounts[3]); }, "4020249"},
    {"small logo", "LOGODATEI=logo.bmp\r\n", [] { return C().LOGODATEI + "|" + L().smallLogoFile; }, "logo.bmp|LOGOKLEIN.BMP"},
    {"small logo of a jpeg", "LOGODATEI=logo.jpg\r\n", [] { return L().smallLogoFile; }, "LOGO.JPG"},
    {"small logo keeps the folder", "LOGODATEI=/home/u/logo.bmp\r\n", [] { return L().smallLogoFile; }, "/home/u/LOGOKLEIN.BMP"},
    // Positions and sizes beyond the largest page (A3, 4200 tenths of a millimetre) stop at it.
    {"element beyond the page", "A4RECHNUNGSFORMAT=3000000000,-3000000000,99999,4200,-4201,Arial\r\n", [] { return Place(L().a4Frame); }, "4200,-4200,4200,4200,-4200,32,11,0,,Arial"},
    {"label beyond the page", "ADRETTIKETTFORMAT=3000000000,3000000000,3000000000,3000000000,3000000000\r\n", [] { return Place(AddressBlock().addressBlock); }, "4200,4200,4200,4200,4200,32,11,0,,"},
    {"text size beyond the page", "TEXTAUFDOKUMENT=3000000000,2,right,3000000000,3000000000,Hallo\r\n", [] { return Place(L().documentText); }, "4200,2,0,0,0,64,1200,2147483647,Hallo,"},
    {"negative text size", "TITEL=1,2,left,-5,T\r\n", [] { return I(L().title.fontSize); }, "0"},
    {"corrections and slip beyond the page", "LOGOLEFTKORR=-3000000000\r\nFENSTERLEFTKORR=5000\r\nA4ERLAGSCHEINPOS=3000000000\r\nA3ERLAGSCHEINPOS=2950\r\n", [] { return I(C().LOGOLEFTKORR) + "," + I(C().FENSTERLEFTKORR) + "," + I(C().A4ERLAGSCHEINPOS) + "," + I(C().A3ERLAGSCHEINPOS); }, "-4200,4200,4200,2950"},
    {"table columns beyond the page", "RECHTABELLE=3000000000,Menge,3000000000,Nr,200,Bez,300,MWSt,400,Einz,500,Ges,600\r\nMAHNTABELLE=Datum,3000000000\r\nENDEDATEI=e.txt,left,3000000000\r\n", [] { return I(L().itemTable.top) + "|" + Widths(L().itemTable) + "|" + I(L().invoiceList.widths[0]) + "|" + I(L().endTextFile.fontSize); }, "4200|4200,200,300,400,500,600|4200|1200"},
    {"letter text lines", "BRIEFTEXTZEILEN=30,50\r\n", [] { return I(C().BRIEFTEXTZEILEN[0]) + "," + I(C().BRIEFTEXTZEILEN[1]); }, "30,50"},
    // Totals and currency.
    {"final amount in francs", "WAEHRUNGIST=1\r\nENDSUMMETXT=Endbetrag:\r\n", [] { return C().ENDSUMMETXT; }, "Endbetrag in CHF:"},
    {"final amount in euro", "ENDSUMMETXT=Endsumme:\r\n", [] { return C().ENDSUMMETXT; }, "Endsumme in EUR:"},
    {"currency counts where the line stands", "ENDSUMMETXT=Endbetrag:\r\nWAEHRUNGIST=1\r\n", [] { return C().ENDSUMMETXT; }, "Endbetrag in EUR:"},
    {"francs for euro texts", "WAEHRUNGIST=1\r\nGESAMTPREISTXT=Gesamt \x80 / EURO / EUR\r\n", [] { return C().GESAMTPREISTXT; }, "Gesamt CHF / CHF / CHF"},
    {"euro texts stay in euro", "ENDSUMMEMWSTOHNETXT=Netto \x80\r\n", [] { return C().ENDSUMMEMWSTOHNETXT; }, "Netto €"},
    {"thank-you line breaks", "DANKEFUERAUFTRAG=Danke\\nf\xFCr den Auftrag\r\n", [] { return C().DANKEFUERAUFTRAG; }, "Danke\r\nfür den Auftrag"},
    {"item table folds the number column", "PRODUKTNUMMER=0\r\nRECHTABELLE=900,Menge,100,Nr,200,Bez,300,MWSt,400,\x80 Einz,500,EUR Ges,600\r\n", [] { return Widths(L().itemTable) + "|" + L().itemTable.titles[4]; }, "100,0,500,400,500,600|€ Einz"},
    {"item table folds both columns", "PRODUKTNUMMER=0\r\nEINZELPREISE=0\r\nRECHTABELLE=900,Menge,100,Nr,200,Bez,300,MWSt,400,Einz,500,Ges,600\r\n", [] { return I(L().itemTable.top) + "|" + Widths(L().itemTable); }, "900|100,0,1000,400,0,600"},
    {"item table titles in francs", "WAEHRUNGIST=1\r\nRECHTABELLE=900,Menge,100,Nr,200,Bez,300,MWSt,400,\x80 Einz,500,EUR Ges,600\r\n", [] { return L().itemTable.titles[4] + "|" + L().itemTable.titles[5] + "|" + L().itemTable.titles[0]; }, " Einz|CHF Ges|Menge"},
    {"dunning table", "WAEHRUNGIST=1\r\nMAHNTABELLE=Datum,200,Nr,210,Ref,100,Ziel,150,Betrag EUR,170\r\n", [] { return L().invoiceList.titles[4] + "|" + I(L().invoiceList.widths[2]) + "|" + I(L().invoiceList.widths[4]); }, "Betrag CHF|100|170"},
    // Dunning, slip and receipt.
    {"stage with missing text file", "MAHNUNG1TAGEUEBERZAHLZIEL=14,5.50,mahn1.txt\r\n", [] { const DunningStage& s = L().dunningStages[1]; return I(s.days) + "|" + FormatNumber(s.fee, 2) + "|" + s.textFile + "|" + s.text; }, "14|5.50|mahn1.txt|"},
    {"reminder keeps its text without a file", "MAHNUNG0TAGEUEBERZAHLZIEL=7\r\n", [] { const DunningStage& s = L().dunningStages[0]; return I(s.days) + "|" + s.textFile + "|" + I(s.text.find("Zahlungserinnerung") == 1); }, "7|ko1erinn.txt|1"},
    {"bank text lines", "ERLAGBANKTXT= Sparkasse \\n Wien \r\n", [] { return C().ERLAGBANKTXT; }, "Sparkasse\nWien\n"},
    {"slip form A4", "ERLAGSCHEINTYPE=A4\r\n", [] { return I(C().ERLAGSCHEINTYPE); }, "1"},
    {"slip form A3", "ERLAGSCHEINTYPE=A3\r\n", [] { return I(C().ERLAGSCHEINTYPE); }, "2"},
    {"slip form compared exactly", "ERLAGSCHEINTYPE=a4\r\n", [] { return I(C().ERLAGSCHEINTYPE); }, "0"},
    {"receipt template", "QUITTUNGVORLAGE=Quittung\\n\\nBetrag \xBF\xBF !!QUITTUNGSBETRAG!!\r\n", [] { return C().QUITTUNGVORLAGE; }, "Quittung\r\n\r\nBetrag == !!QUITTUNGSBETRAG!!"},
    {"end picture", "ENDEDATEI=ende.bmp,left,10\r\n", [] { return I(L().endTextIsBitmap) + "|" + L().endBitmapFile + "|" + L().endText + "|" + Place(L().endTextFile); }, "1|ENDE.BMP||0,0,0,0,0,32,10,0,ende.bmp,"},
    // Databases.
    {"column list", "ODBCNAME1=FIRMA, ABTEILUNG\r\nODBCNAME1=FIRMA, ABTEILUNG\r\n", [] { return C().ODBCNAME1 + "|" + Joined(C().addressFieldNames); }, "FIRMA, ABTEILUNG|FIRMA|ABTEILUNG|FIRMA|ABTEILUNG"},
    {"id columns", "ODBCID=ID\r\nODBCPRID=PRID\r\nODBCPRBEZ=BEZ\r\n", [] { return Joined(C().addressFieldNames) + "/" + Joined(C().productFieldNames); }, "ID/PRID|BEZ"},
    {"auto columns append", "ODBCAUTO=A,B\r\nODBCAUTO=C\r\n", [] { return Joined(C().ODBCAUTO); }, "A|B|C"},
    {"store auto columns replace", "ODBCPROTADRAUTO=NR,X\r\n", [] { return Joined(C().ODBCPROTADRAUTO) + "/" + Joined(C().ODBCPROTPRAUTO); }, "NR|X/ID"},
    {"overview positions end with 0", "ODBCPROTADRAUSWAHLPOS=1,2,3\r\n", [] { return Joined(C().ODBCPROTADRAUSWAHLPOS); }, "1|2|3|0"},
    {"product dialect", "ODBCPRTOP=1\r\n", [] { return I(C().ODBCPRTOP) + I(C().ODBCTOP); }, "10"},
    // E-mail, PDF, network.
    {"letter service moved", "POSVARRAEMAIL=brief@posvarra.at\r\n", [] { return C().POSVARRAEMAIL; }, "auftrag@posvarra.at"},
    {"letter service address as a setting", "BRIEFDIENSTALTEMAIL=alt@x.at\r\nBRIEFDIENSTEMAIL=neu@x.at\r\nPOSVARRAEMAIL=alt@x.at\r\n", [] { return C().POSVARRAEMAIL; }, "neu@x.at"},
    {"update address without the word", "UPDATEURL=http://example.com/k.zip\r\n", [] { return C().UPDATEURL; }, "http://www.kalvento.at/update/KALVO.ZIP"},
    {"update address upper case", "UPDATEURL=http://KALVENTO.at/k.zip\r\n", [] { return C().UPDATEURL; }, "http://www.kalvento.at/update/KALVO.ZIP"},
    {"update address kept", "UPDATEURL=http://dl.kalvento.eu/k.zip\r\n", [] { return C().UPDATEURL; }, "http://dl.kalvento.eu/k.zip"},
    {"update default as a setting", "STANDARDUPDATEURL=http://intern/kalvo.zip\r\nUPDATEURL=x\r\n", [] { return C().UPDATEURL; }, "http://intern/kalvo.zip"},
    {"pdf folder trimmed with slash", "PDFVERZEICHNIS=  C:\\pdf  \r\n", [] { return C().PDFVERZEICHNIS; }, "C:/pdf/"},
    {"pdf folder cut to 255 bytes", "PDFVERZEICHNIS=" + std::string(300, 'p') + "\r\n", [] { return I(int(C().PDFVERZEICHNIS.size())); }, "256"},
    {"port", "SERVERPORT=2500\r\n", [] { return I(C().SERVERPORT); }, "2500"},
};

}  // namespace

// Adds nothing to ConfigTest but the suite name. GoogleTest makes a new fixture object for each
// test, yet the settings under test are globals reached through Config(), Layout(), Paths() and
// State(), not members of it.
class ConfigForms : public ConfigTest {};

// Runs the whole table in one test, writing each profile to a real file and loading it by the same
// function the other tests use, so reading lines, recognising keys and the work done after reading
// are all covered.
TEST_F(ConfigForms, EveryFormAndRule) {
  for (const FormCase& c : kCases) {
    // A load alone does not bring everything back: SERVERPORT and ODBCPRINKLMWST, for example,
    // keep what an earlier profile gave them. Without this reset a row could pass or fail because
    // of the row before it.
    ResetAllGlobals();
    // Set for each row and after the reset, so that folders and file names resolve in the test's
    // own directory whatever the reset did to the paths.
    Paths().dataFolder = Dir().Path();
    std::string path = WriteProfile("case.cfg", c.profile);
    // A load succeeds only if the profile holds at least one known key. That is why the row with a
    // blank before FONT also carries SKONTOTAGE=1: its first line is not recognised, and alone it
    // would make the load fail. A failure here ends the whole loop, as the values would then not
    // come from this profile.
    ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1) << c.what;
    // Only here is the row's function called, after its load. A mismatch is reported under the
    // row's name and the loop goes on, so one run shows all rows that differ.
    EXPECT_EQ(c.actual(), c.expected) << c.what;
  }
}

// Calls the reader directly, without the rest of the load. Of the six lines only FONT=Arial
// counts: the others are a comment, an unknown key, a line without =, a line with nothing before
// the = and an empty one.
TEST_F(ConfigForms, ReaderCountsKeyValueLines) {
  std::string path =
      WriteProfile("z.cfg", "# Kommentar\r\nFONT=Arial\r\nUNBEKANNT=1\r\nohne\r\n=x\r\n\r\n");
  EXPECT_EQ(ReadConfigFile(path, TellByMessageBox()), 1) << "only a line of a known key counts";
  // Both lines contain =, and the second even a known key name, but the # at the start rules them
  // out before any key is looked for.
  EXPECT_EQ(ReadConfigFile(WriteProfile("c.cfg", "# a=b\r\n#FONT=x\r\n"), TellByMessageBox()), 0);
}

TEST_F(ConfigForms, BytesThatHoldNoKnownKeyAreNoProfile) {
  // Random bytes hold "=" and line ends too; a profile saved as UTF-16 without its byte-order
  // mark has a zero byte between the letters of each key.
  const std::string random = NoiseWithLines(12345, 4096);
  // Two real keys in the wrong encoding, so the profile would count if the zero bytes were
  // skipped. FONT=Times would then also show in the check of the font below.
  const std::string utf16 = Utf16WithoutBom("FONT=Times\r\nSKONTOTAGE=14\r\n");
  // Set by hand because nothing has been loaded yet; it gives the last check of the loop a known
  // value that neither file may change.
  Config().FONT = "Arial";
  // The pairs name their type because a braced list needs one element type for the loop. The list
  // holds copies of the byte strings and lives until the loop ends, so the references stay valid.
  for (const auto& [name, bytes] : {std::pair{"zufall.cfg", random}, std::pair{"utf16.cfg", utf16}}) {
    SCOPED_TRACE(name);
    const std::string path = WriteProfile(name, bytes);
    EXPECT_EQ(ReadConfigFile(path, TellByMessageBox()), 0);
    // Counted after the direct read, so that the message demanded below must come from
    // LoadConfiguration and not from the reader call above or from the previous file.
    const size_t shown = Messages().size();
    EXPECT_EQ(LoadConfiguration(path, TellByMessageBox()), 0);
    // Must hold before the next line, since back() on an empty list is undefined.
    ASSERT_GT(Messages().size(), shown);
    EXPECT_EQ(Messages().back(), "Die Konfigurationsdatei '" + path + "' enthält keine Einstellungen!");
    EXPECT_EQ(Config().FONT, "Arial");
  }
}

// Two ways to fail, told apart by their messages: the file cannot be opened, or it opens and holds
// no setting. Both return 0.
TEST_F(ConfigForms, MissingOrCommentOnlyProfileFails) {
  // A recognisable earlier path. It is checked after both failed loads, so neither may replace the
  // path of the current profile with its own.
  Paths().currentConfigPath = "vorher.cfg";
  std::string missing = Dir().File("fehlt.cfg");
  EXPECT_EQ(LoadConfiguration(missing, TellByMessageBox()), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Die Datei '" + missing + "' kann nicht geöffnet werden!"});
  // A profile that gives no setting is named, on screen and in the event log, not passed over.
  std::string comments = WriteProfile("k.cfg", "# FONT=Times\r\n");
  EXPECT_EQ(LoadConfiguration(comments, TellByMessageBox()), 0);
  const std::string named = "Die Konfigurationsdatei '" + comments + "' enthält keine Einstellungen!";
  // The list keeps growing over the loads: entry 0 is still the message for the missing file,
  // entry 1 the one for the profile with comments only.
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[1], named);
  EXPECT_EQ(Paths().currentConfigPath, "vorher.cfg");
  // One entry after two failures: a profile without settings is both shown and logged, while the
  // file that could not be opened was only shown.
  ASSERT_EQ(logEntries.size(), 1u);
  EXPECT_EQ(logEntries[0], named);
  EXPECT_EQ(Config().FONT, "Arial");
}

TEST_F(ConfigForms, TextFilesOfTheLayout) {
  // The literal is split after \xDF because a hex escape takes in all hex digits that follow, and
  // the e of "en" is one.
  WriteBytes(Dir().File("ende.txt"), "Mit freundlichen Gr\xFC\xDF" "en\r\nIhr Team\r\n");
  WriteBytes(Dir().File("schluss.txt"), "Schluss\n");
  WriteBytes(Dir().File("mahn2.txt"), "Zweite Mahnung\r\n");
  std::string path = WriteProfile(
      "t.cfg",
      "ENDEDATEI=ende.txt,right,10\r\nSCHLUSSDATEI=schluss.txt,center,9\r\n"
      "MAHNUNG2TAGEUEBERZAHLZIEL=30,10,mahn2.txt\r\nRECHTEXTEXTRADATEI=1,2,left,9,3,fehlt.txt\r\n"
      "ANDEREDOKUMENTETEXTEXTRADATEI=5,6,right,8,0,ende.txt\r\n");
  // The load succeeds although fehlt.txt does not exist: a missing text file costs a message, not
  // the profile.
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  const PrintLayout& l = Layout();
  EXPECT_EQ(l.endText, "Mit freundlichen Grüßen\nIhr Team\n");
  EXPECT_EQ(l.endTextIsBitmap, 0);
  EXPECT_EQ(l.endTextFile.flags, 64);
  EXPECT_EQ(l.endTextFile.fontSize, 10);
  EXPECT_EQ(l.closingText, "Schluss\n");
  EXPECT_EQ(l.closingTextFile.flags, 128);
  EXPECT_EQ(l.dunningStages[2].text, "Zweite Mahnung\n");
  EXPECT_EQ(l.dunningStages[2].days, 30);
  // Only the text stays empty when its file is missing. The other parts of the line are still
  // taken, here the 3 of 1,2,left,9,3,fehlt.txt.
  EXPECT_EQ(l.invoiceExtraText.text, "");
  EXPECT_EQ(l.invoiceExtraText.lastValue, 3);
  EXPECT_EQ(l.otherExtraText.text, "Mit freundlichen Grüßen\nIhr Team\n");
  // The missing extra text file is reported at every load.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Die Datei 'fehlt.txt' kann nicht geöffnet werden!"});
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  // Two in total means one more from the second load, because a load does not empty the list.
  EXPECT_EQ(Messages().size(), 2u);
}

// An empty last part, unlike the name of a missing file, is not opened at all, so no message
// appears. In both lines the name is simply the part with nothing in it, before the first comma or
// after the last.
TEST_F(ConfigForms, EmptyFileNameIsNoFile) {
  ASSERT_EQ(LoadConfiguration(
                WriteProfile("e.cfg", "ENDEDATEI=,left,10\r\nRECHTEXTEXTRADATEI=1,2,left,9,0,\r\n"),
                TellByMessageBox()),
            1);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Layout().endText, "");
}

// Index 0 is January, in a short and a long form. Code 49 gives the German name and 43 the
// Austrian one, which is also expected when the profile names no country. The loads follow each
// other without a reset, so the second must undo what the first changed.
TEST_F(ConfigForms, JanuaryOutsideAustria) {
  ASSERT_EQ(
      LoadConfiguration(WriteProfile("de.cfg", "EIGENERLAENDERCODE=49\r\n"), TellByMessageBox()),
      1);
  EXPECT_EQ(Config().monthNamesShort[0], "Jan.");
  EXPECT_EQ(Config().monthNamesLong[0], "Januar");
  ASSERT_EQ(
      LoadConfiguration(WriteProfile("at.cfg", "EIGENERLAENDERCODE=43\r\n"), TellByMessageBox()),
      1);
  EXPECT_EQ(Config().monthNamesShort[0], "Jän.");
  EXPECT_EQ(Config().monthNamesLong[0], "Jänner");
  ASSERT_EQ(LoadConfiguration(WriteProfile("x.cfg", "FONT=Arial\r\n"), TellByMessageBox()), 1);
  EXPECT_EQ(Config().monthNamesLong[0], "Jänner");
}

TEST_F(ConfigForms, ProgramStartValuesSurviveTheNextProfile) {
  ASSERT_EQ(LoadConfiguration(
                WriteProfile("a.cfg", "ODBCPRINKLMWST=1\r\nSERVERPORT=2100\r\nSKONTOTAGE=8\r\n"),
                TellByMessageBox()),
            1);
  // No reset between the two loads: what the first profile leaves behind is the very thing under
  // test.
  ASSERT_EQ(LoadConfiguration(WriteProfile("b.cfg", "FONT=Arial\r\n"), TellByMessageBox()), 1);
  EXPECT_EQ(Config().ODBCPRINKLMWST, 1);
  EXPECT_EQ(Config().SERVERPORT, 2100);
  // An ordinary key, for contrast: the 8 of the first profile is gone and the start value 3 is
  // back, while the two values above stay at 1 and 2100.
  EXPECT_EQ(Config().SKONTOTAGE, 3);
}

// Three kinds of value for one key: the word STANDARD, a folder that can be made, and one that
// cannot.
TEST_F(ConfigForms, PdfBackupFolder) {
  ASSERT_EQ(LoadConfiguration(WriteProfile("s.cfg", "PDFSICHERUNGSPFAD=STANDARD\r\n"),
                              TellByMessageBox()),
            1);
  EXPECT_EQ(Config().PDFSICHERUNGSPFAD, Dir().Path() + "PdfSich/");
  // The word STANDARD only sets the path; the load does not create that folder.
  EXPECT_FALSE(std::filesystem::exists(Dir().File("PdfSich")));

  // Given without a closing slash and not yet there. The load adds the slash and creates the
  // Vorlagen folder below it, which takes both levels to be made.
  std::string folder = Dir().File("sich");
  ASSERT_EQ(LoadConfiguration(WriteProfile("s.cfg", "PDFSICHERUNGSPFAD=" + folder + "\r\n"),
                              TellByMessageBox()),
            1);
  EXPECT_EQ(Config().PDFSICHERUNGSPFAD, folder + "/");
  EXPECT_EQ(Config().backupTemplateFolder, folder + "/Vorlagen/");
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/Vorlagen"));
  EXPECT_TRUE(Messages().empty());

  // A folder below a file cannot be made: reported and logged, the load goes on.
  WriteBytes(Dir().File("datei"), "x");
  ASSERT_EQ(LoadConfiguration(WriteProfile("s.cfg", "PDFSICHERUNGSPFAD=" + Dir().File("datei") +
                                                        "\r\nSKONTOTAGE=9\r\n"),
                              TellByMessageBox()),
            1);
  std::string expected = "Fehler:Das Verzeichnis '" + Dir().File("datei") + "/Vorlagen/' kann nicht ertellt werden!";
  EXPECT_EQ(Messages(), std::vector<std::string>{expected});
  EXPECT_NE(std::find(logEntries.begin(), logEntries.end(), expected), logEntries.end());
  // SKONTOTAGE stands below the failing line, and 9 is not its start value of 3, so the number can
  // only come from reading on after the failure.
  EXPECT_EQ(Config().SKONTOTAGE, 9);
}

// The load shows nothing itself: what it has to say goes to the hook it is given, in the order
// the lines are read, and a run without a window reads the same texts.
TEST_F(ConfigForms, TheLoadTellsThroughItsHookInOrder) {
  WriteBytes(Dir().File("datei"), "x");
  // Two lines that each cause a message, of different kinds and in a known order, followed by a
  // plain setting that shows the load got to the end.
  const std::string path =
      WriteProfile("t.cfg", "RECHTEXTEXTRADATEI=1,2,left,9,3,fehlt.txt\r\nPDFSICHERUNGSPFAD=" +
                                Dir().File("datei") + "\r\nSKONTOTAGE=9\r\n");
  // The hook holds a reference to this list and appends to it, so the list must outlive each load
  // that is given the hook.
  std::vector<std::string> told;
  ASSERT_EQ(LoadConfiguration(path, [&told](const std::string& text) { told.push_back(text); }), 1);
  // Messages() collects what goes through TellByMessageBox() in the other tests. Empty here means
  // that no message bypassed the hook.
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(told, (std::vector<std::string>{"Die Datei 'fehlt.txt' kann nicht geöffnet werden!",
                                            "Fehler:Das Verzeichnis '" + Dir().File("datei") +
                                                "/Vorlagen/' kann nicht ertellt werden!"}));
  EXPECT_EQ(Config().SKONTOTAGE, 9);

  // Emptied so that the comparison below sees the second load's text alone.
  told.clear();
  const std::string missing = Dir().File("fehlt.cfg");
  EXPECT_EQ(LoadConfiguration(missing, [&told](const std::string& text) { told.push_back(text); }),
            0);
  EXPECT_EQ(told,
            std::vector<std::string>{"Die Datei '" + missing + "' kann nicht geöffnet werden!"});
  EXPECT_TRUE(Messages().empty());
}

// With a client number set, the keys that choose the document store are passed over, while the
// product table, which is not part of that store, is still taken from the profile.
TEST_F(ConfigForms, StoreKeysIgnoredForAnAccount) {
  State().serverClientNumber = 7;
  Paths().serverClientsFolder = Dir().Path() + "Server/Kunden/";
  // The folder's name is the client number filled up with zeros to eight digits, 7 becoming
  // 00000007. The logo path at the end of the test expects the same form.
  std::filesystem::create_directories(Dir().Path() + "Server/Kunden/00000007");
  WriteBytes(Dir().Path() + "Server/Kunden/00000007/Rech.txt", "x");
  ASSERT_EQ(
      LoadConfiguration(
          WriteProfile("k.cfg",
                       "ODBCPROTADRTABLE=fremd\r\nODBCPROTADRTOP=0\r\nODBCPROTPRAUTO=NR\r\n"
                       "ODBCPROTPRTABLE=fremd\r\nODBCPRTABLE=artikel\r\nLOGODATEI=logo.bmp\r\n"),
          TellByMessageBox()),
      1);
  // The profile asks for values that differ from the start values, fremd against protadr and 0
  // against 1, so a key that was obeyed after all would show.
  EXPECT_EQ(Config().ODBCPROTADRTABLE, "protadr");
  EXPECT_EQ(Config().ODBCPROTADRTOP, 1);
  EXPECT_EQ(Config().ODBCPROTPRTABLE, "protpr");
  EXPECT_EQ(Config().ODBCPROTPRAUTO, std::vector<std::string>{"ID"});
  EXPECT_EQ(Config().ODBCPRTABLE, "artikel");
  // File names resolve in the account's folder.
  EXPECT_EQ(Config().LOGODATEI, Dir().Path() + "Server/Kunden/00000007/logo.bmp");
}
