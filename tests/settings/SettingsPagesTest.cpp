// The settings pages without a window: each page opened on a loaded profile, its members
// changed as a user would, and what OK leaves in ConfigLines, in the running values and on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ConfigTestSupport.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/PasswordScrambler.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileEditing.h"
#include "core/config/ProfileLoading.h"
#include "core/config/TextFileLines.h"
#include "settings/DatabasePages.h"
#include "settings/DocumentSettingsPage.h"
#include "settings/InvoicePages.h"
#include "settings/MailPages.h"
#include "settings/PageValues.h"
#include "settings/SenderPage.h"
#include "settings/SettingsPages.h"
#include "settings/SlipPages.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// Drives the settings pages through their page state, without widgets. Load puts a profile into
// the running values and its lines into ConfigLines, Open fills a page state from them, and the
// test then changes fields by control number. ApplyPage writes the state into ConfigLines and sets
// some running values at once, while the file changes only when Written saves the lines. A test
// that wants to see the rest in use has to load the profile again after that. Messages that a page
// has for the user gather in the notices of its state and do not appear as message boxes.
class SettingsPagesTest : public ConfigTest {
 protected:
  // The profile loaded and read into ConfigLines, as the sheet starts.
  void Load(const std::string& cp1252) {
    path = WriteProfile("p.cfg", cp1252);
    // Both steps are needed: this one fills the running values, and the next fills ConfigLines,
    // which ApplyPage changes and WriteConfigFile saves.
    ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
    ASSERT_GT(ReadTextFileLines(path, ConfigLines()), 0);
  }
  PageState Open(const PageSpec& spec) {
    PageState s;
    InitPage(spec, s);
    return s;
  }
  // The profile's bytes after OK wrote ConfigLines.
  std::string Written() {
    // This is an expectation and not an assertion, because the method returns a value; after a
    // failed write the caller still gets the bytes found on disk.
    EXPECT_TRUE(WriteConfigFile().Ok());
    return ReadBytes(path);
  }
  std::string path;
};

// A bitmap file of the given size: the file header and the info header, no pixels.
std::string Bitmap(int width, int height, int bits) {
  std::string b = "BM";
  // The 54 bytes are the 14 of the file header and the 40 of the info header. Zeros stand in the
  // fields not set below.
  b.resize(54, '\0');
  auto put32 = [&b](size_t at, int v) {
    // The number goes in with its low byte first. The cast to unsigned keeps the bits of a
    // negative height: -300 becomes D4 FE FF FF.
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((unsigned(v) >> (8 * i)) & 0xFF);
  };
  // The info header starts at offset 14 with its own size; width and height follow at 18 and 22.
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  // The bit count is a two-byte field. Its high byte stays zero, so one byte is enough for depths
  // such as 1, 8 or 24.
  b[28] = char(bits);
  return b;
}

}  // namespace

TEST_F(SettingsPagesTest, TheSheetHasElevenPagesInTabOrder) {
  std::vector<std::string> classes, captions;
  for (const PageSpec* p : SettingsPages()) {
    classes.push_back(p->pageClass);
    captions.push_back(p->caption);
  }
  EXPECT_EQ(classes, (std::vector<std::string>{"CAbsender", "CDoku", "CRechnung", "CErlagschein",
                                               "Quittung", "CMahnung", "CSystem", "CSms",
                                               "CAdressen", "CProdukte", "CUebersicht"}));
  EXPECT_EQ(captions, (std::vector<std::string>{"Absender", "Dokument", "Rechnung", "Zahlschein",
                                                "Quittung", "Mahnung", "E-Mail(Tapi/Fax)", "SMS",
                                                "Adressen", "Produkte", "Dok. Übersicht"}));
  // The index counts from 0, so the seventh page has 6. An unknown class gives 0 and thereby leads
  // to the first page.
  EXPECT_EQ(SettingsPageIndex("CSystem"), 6);
  EXPECT_EQ(SettingsPageIndex("Unbekannt"), 0);
}

TEST_F(SettingsPagesTest, EveryKeyedRowIsAProfileKeyAndEveryWrittenKeyHasARow) {
  for (const PageSpec* p : SettingsPages()) {
    // Rows without a key are passed over, since they have nothing in the profile. A misspelt key
    // would fail here and not just when a user saves.
    for (const PageControl& row : p->controls)
      if (row.key) EXPECT_NE(FindConfigKey(row.key), nullptr) << p->pageClass << " " << row.key;
    // This is the opposite direction: a key in the write order without a row would have no field
    // to take its value from.
    for (const PageStep& step : p->writeOrder)
      if (step.key) EXPECT_NE(FindKeyRow(*p, step.key), nullptr) << p->pageClass << " " << step.key;
  }
}

TEST_F(SettingsPagesTest, SenderPageWritesItsNineKeysMissingOnesOnTop) {
  Load("# Kopf\r\nABSTEXTZEILE=Firma Hauptstr.12\r\nFONT=Arial\r\n");
  PageState s = Open(CAbsenderPage());
  ApplyPage(s);
  // A missing key goes in at the very top, so the one written first ends up lowest:
  // EIGENERLAENDERCODE stands just above the old lines. ABSTEXTZEILE was there already and changes
  // in its place, which keeps the comment line and FONT where they were.
  const std::vector<std::string> expected = {
      "KONDITIONENANZ=1",    "AUTOUPDATECHECK=0", "UNTERSCHRIFTFORMAT=0,0",
      "UNTERSCHRIFTDATEI=",  "LOGOFORMAT=1750,353",    "LOGODATEI=",
      "WAEHRUNGIST=0",       "EIGENERLAENDERCODE=43",
      "# Kopf",              "ABSTEXTZEILE=Firma Hauptstr. 12", "FONT=Arial"};
  EXPECT_EQ(ConfigLines(), expected);
  // Set at once: the sender line of the address block too.
  EXPECT_EQ(AddressBlock().senderLine.text, "Firma Hauptstr. 12");
  EXPECT_EQ(s.Text(1088), "Firma Hauptstr. 12") << "the field takes the changed text";
}

TEST_F(SettingsPagesTest, SenderCountryAndCurrency) {
  Load("EIGENERLAENDERCODE=49\r\nWAEHRUNGIST=1\r\n");
  PageState s = Open(CAbsenderPage());
  // The first parenthesis in the text has to be the one that opens the code.
  EXPECT_EQ(s.Text(1126).find("(49)"), s.Text(1126).find('(')) << s.Text(1126);
  EXPECT_EQ(s.entries[1126].back().find("Weltzone"), std::string::npos) << "the last entry is left out";
  EXPECT_EQ(s.Number(1259), 1);
  s.Text(1126) = s.entries[1126].front();
  s.SetNumber(1259, 0);
  ApplyPage(s);
  // The expected code is worked out from the chosen entry, so the test does not depend on which
  // country comes first in the list.
  EXPECT_EQ(GetOrSetConfigValue("EIGENERLAENDERCODE"),
            std::to_string(CountryCodeOfEntry(s.entries[1126].front())));
  EXPECT_EQ(GetOrSetConfigValue("WAEHRUNGIST"), "0");
  EXPECT_EQ(Config().WAEHRUNGIST, 0) << "set at once";
}

TEST_F(SettingsPagesTest, LogoFactsFromTheBitmap) {
  WriteBytes(Dir().File("firma.bmp"), Bitmap(600, 300, 24));
  // A negative height means that the rows are stored from the top. The page has to use its
  // absolute value, or the computed height would be negative.
  WriteBytes(Dir().File("oben.bmp"), Bitmap(600, -300, 8));  // stored top-down
  WriteBytes(Dir().File("kurz.bmp"), "BM12");
  WriteBytes(Dir().File("text.bmp"), "Kein Bild, nur Text.........................");
  WriteBytes(Dir().File("kopf.txt"), "Muster Handels GmbH\r\nHauptstraße 1\r\n");
  struct Case {
    const char* file;
    const char* height;
    const char* depth;
    const char* resolution;
    const char* message;
  } cases[] = {
      {"firma.bmp", "250", "24 Bit", "304 dpi", nullptr},
      {"oben.bmp", "250", "8 Bit", "304 dpi", nullptr},
      {"kurz.bmp", "7", "", "", "Briefkopfdatei kann nicht gelesen werden!"},
      {"text.bmp", "7", "", "", "Briefkopfdatei muss vom Typ Bitmap .bmp sein!"},
      {"kopf.txt", "7", "", "", nullptr},
      {"fehlt.bmp", "7", "", "", "Briefkopfdatei kann nicht geöffnet werden!"},
      {"", "7", "", "", "Briefkopfdatei kann nicht geöffnet werden!"},
  };
  for (const Case& c : cases) {
    // Clearing before each case keeps a message box of one file from counting against the next.
    Prompter().ClearTranscript();
    PageState s;
    // The state is built by hand without InitPage, so no profile is needed and nothing but
    // ReadLogoInfo can change the fields.
    s.spec = &CAbsenderPage();
    s.Text(1089) = c.file;
    s.Text(1131) = "500";
    // The typed height 7 fits none of the pictures. It has to stay when the file gives no facts
    // and be replaced when it does.
    s.Text(1132) = "7";
    ReadLogoInfo(s);
    EXPECT_EQ(s.Text(1132), c.height) << c.file;
    EXPECT_EQ(s.Text(1137), c.depth) << c.file;
    EXPECT_EQ(s.Text(1140), c.resolution) << c.file;
    // A text file as letterhead is allowed and brings no notice, though it has no picture facts
    // either.
    EXPECT_EQ(s.notices,
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.file;
    EXPECT_TRUE(Messages().empty()) << "the sheet shows what the page tells";
  }
}

TEST_F(SettingsPagesTest, SignatureWithoutFileIsReportedWhenThePageOpens) {
  WriteBytes(Dir().File("logo.bmp"), Bitmap(600, 300, 24));
  Load("LOGODATEI=logo.bmp\r\nLOGOFORMAT=500,1\r\n");
  PageState s = Open(CAbsenderPage());
  // The stored height 1 is corrected from the bitmap as soon as the page opens: 500 * 300 / 600 =
  // 250.
  EXPECT_EQ(s.Text(1132), "250");
  EXPECT_EQ(s.notices,
            std::vector<std::string>{"Unterschrift Grafikdatei kann nicht geöffnet werden!"});
  ApplyPage(s);
  // The corrected height reaches the profile with OK, although the user changed nothing.
  EXPECT_EQ(GetOrSetConfigValue("LOGOFORMAT"), "500,250");
  EXPECT_EQ(Layout().smallLogoFile, "LOGOKLEIN.BMP") << "set at once with the small logo";
}

TEST_F(SettingsPagesTest, PasswordsAreStoredScrambledWithTheMarker) {
  Load("ODBCPWD=alt\r\nODBCPRPWD=\r\n");
  PageState s = Open(CAdressenPage());
  EXPECT_EQ(s.Text(1164), "alt") << "shown in clear";
  // The euro sign is one byte in code page 1252 but three in UTF-8, so this password also checks
  // the conversion on the way to disk and back.
  s.Text(1164) = "Geheim€";
  ApplyPage(s);
  const std::string bytes = Written();
  const std::string stored = ScramblePassword("Geheim€");
  // An empty form would leave the next search looking for the key and the marker alone.
  ASSERT_FALSE(stored.empty());
  // The marker is the three bytes 21 BF 21 directly behind the scrambled text.
  EXPECT_NE(bytes.find("ODBCPWD=" + stored + "\x21\xBF\x21\r\n"), std::string::npos);
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  EXPECT_EQ(Config().ODBCPWD, "Geheim€") << "read back";

  // Empty: no marker.
  ASSERT_GT(ReadTextFileLines(path, ConfigLines()), 0);
  s = Open(CAdressenPage());
  s.Text(1164).clear();
  ApplyPage(s);
  EXPECT_EQ(GetOrSetConfigValue("ODBCPWD"), "");
  // The line breaks on both sides make this match the whole line, so neither a marker nor a rest
  // of the old password can stand behind the equals sign.
  EXPECT_NE(Written().find("\r\nODBCPWD=\r\n"), std::string::npos);
}

TEST_F(SettingsPagesTest, APasswordTooLongToStoreIsRefusedAndTheOldOneKept) {
  Load("SMSPASSWORD=alt\r\nSMSUSER=u\r\n");
  PageState s = Open(CSmsPage());
  // 101 characters are one more than can be stored; the 100 tried further down are the longest
  // that pass.
  s.Text(1146) = std::string(101, 'x');
  s.Text(1145) = "neu";
  ApplyPage(s);
  // The refusal concerns this key alone: its old line stays as it was, and the page goes on with
  // its other keys.
  EXPECT_EQ(GetOrSetConfigValue("SMSPASSWORD"), "alt");
  EXPECT_EQ(GetOrSetConfigValue("SMSUSER"), "neu") << "the other keys are written";
  EXPECT_EQ(s.notices, std::vector<std::string>{PasswordTooLongMessage()});
  EXPECT_TRUE(Messages().empty()) << "the sheet shows what the page tells";
  s.notices.clear();
  s.Text(1146) = std::string(100, 'x');
  ApplyPage(s);
  EXPECT_EQ(GetOrSetConfigValue("SMSPASSWORD"), *StoredPasswordForm(std::string(100, 'x')));
}

TEST_F(SettingsPagesTest, SlipTextsAndReceiptTemplateBytesOnDisk) {
  // The doubled backslash puts the two characters \n into the profile, which is how one line of
  // the file holds a text of several lines.
  Load("ERLAGBANKTXT=Erste Bank\\nWien\\nDritte\r\nQUITTUNGVORLAGE=alt\r\n");
  PageState slip = Open(CErlagscheinPage());
  EXPECT_EQ(slip.Text(1155), "Erste Bank");
  EXPECT_EQ(slip.Text(1156), "Wien") << "a third line is not shown";
  slip.Text(1156).clear();
  slip.Text(1159) = "Müller";
  ApplyPage(slip);
  PageState receipt = Open(QuittungPage());
  receipt.Text(1365) = "  Betrag = 10 EUR  \n  Danke  ";
  ApplyPage(receipt);
  const std::string bytes = Written();
  // The page has two fields for this text, so saving drops "Dritte" as well as the cleared "Wien".
  EXPECT_NE(bytes.find("ERLAGBANKTXT=Erste Bank\\n\r\n"), std::string::npos);
  // The u with two dots is the single byte FC on disk, which shows that the file is written in
  // code page 1252.
  EXPECT_NE(bytes.find("ERLAGEMPFTXT=M\xFCller\\n\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("QUITTUNGVORLAGE=Betrag \xBF 10 EUR\\nDanke\\n\r\n"), std::string::npos);
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  // Loading turns the 0xBF byte back into an equals sign and the written-out breaks into CR LF.
  // The slip text below gets a bare LF instead.
  EXPECT_EQ(Config().QUITTUNGVORLAGE, "Betrag = 10 EUR\r\nDanke\r\n");
  EXPECT_EQ(Config().ERLAGBANKTXT.substr(0, 11), "Erste Bank\n");
  // Opened again and confirmed unchanged, the template stays as it is.
  ASSERT_GT(ReadTextFileLines(path, ConfigLines()), 0);
  receipt = Open(QuittungPage());
  ApplyPage(receipt);
  // The loaded template ends with a line break. If that counted as one more line, each OK would
  // make the template longer.
  EXPECT_EQ(GetOrSetConfigValue("QUITTUNGVORLAGE"), "Betrag \u00BF 10 EUR\\nDanke\\n");
}

TEST_F(SettingsPagesTest, DocumentPageElementsColoursAndFontWarning) {
  Load("UIDNR=1200, 450 ,right, ATU111,x\r\nSTEUERNRTEXT=1500,600,left,123\r\n"
       "STEUERNRBEZ=1100,600,right,StNr\r\nSTANDARDFONTGROESSE=11\r\nFARBEENDBETRAG=255\r\n");
  PageState s = Open(CDokuPage());
  EXPECT_EQ(s.Text(1024), "ATU111");
  EXPECT_EQ(s.Text(1028), "123");
  s.Text(1024) = "ATU222";
  s.Text(1028) = "456";
  TakeChosenFont(s, "DejaVu Sans", 14);
  // Red is the lowest byte of a colour value, so 0x0000FF is 255, the number that the profile
  // keeps.
  TakeChosenColour("FARBEFAELLIGAM", 0x0000FF);
  EXPECT_EQ(Config().FARBEFAELLIGAM, 255) << "a chosen colour is in use at once";
  ApplyPage(s);
  // The position and alignment of the loaded element stay and only its text changes; the stray
  // blanks and the fifth part are gone after the save.
  EXPECT_EQ(GetOrSetConfigValue("UIDNR"), "1200,450,right,ATU222");
  // Unlike the element above, the tax number and its label do not keep their loaded alignment:
  // left becomes right here, and right becomes left in the next line. Their positions stay.
  EXPECT_EQ(GetOrSetConfigValue("STEUERNRTEXT"), "1500,600,right,456");
  EXPECT_EQ(GetOrSetConfigValue("STEUERNRBEZ"), "1100,600,left,StNr");
  EXPECT_EQ(GetOrSetConfigValue("FONT"), "DejaVu Sans");
  EXPECT_EQ(GetOrSetConfigValue("STANDARDFONTGROESSE"), "14");
  EXPECT_EQ(GetOrSetConfigValue("FARBEFAELLIGAM"), "255");
  EXPECT_EQ(GetOrSetConfigValue("FARBEENDBETRAG"), "255");
  EXPECT_EQ(Layout().taxNumber.text, "456") << "set at once";
  // Size 14 lies outside 10 to 12 and brings the warning, but it is stored all the same.
  EXPECT_EQ(s.notices, std::vector<std::string>{kFontSizeWarning});
}

TEST_F(SettingsPagesTest, DocumentPageHidesWhatIsSwitchedOff) {
  Load("PDFSICHERUNGSPFAD=/srv/pdf\r\n");
  // The switch has to be set before the page opens, because opening decides which controls are
  // hidden.
  Options().usePdfComponent = 0;
  PageState s = Open(CDokuPage());
  for (int id : {1354, 1355, 1359, 1027, 1353, 1393, 1391, 1392})
    EXPECT_TRUE(s.hidden.count(id)) << id;
  ApplyPage(s);
  // Hidden fields are still written, so the path must survive a save that the user could not see.
  // The page adds the closing slash.
  EXPECT_EQ(GetOrSetConfigValue("PDFSICHERUNGSPFAD"), "/srv/pdf/") << "the loaded value";
  WriteBytes(Dir().File("Marke.bmp"), Bitmap(10, 10, 1));
  Options().usePdfComponent = 1;
  s = Open(CDokuPage());
  EXPECT_TRUE(s.hidden.empty());
}

TEST_F(SettingsPagesTest, InvoicePageNumbersFilesAndSlipForm) {
  Load("RECHISTLIEFERSCHEIN=100,200,center,Alt\r\nERLAGSCHEINTYPE=A3\r\n"
       "ENDEDATEI=bank.bmp,left,10\r\nSCHLUSSDATEI=ende.txt\r\n");
  PageState s = Open(CRechnungPage());
  // The loaded A3 shows as 1, and setting 0 below stores A4.
  EXPECT_EQ(s.Number(1142), 1);
  EXPECT_EQ(s.Text(1143), "bank.bmp");
  EXPECT_EQ(s.Text(1144), "ende.txt");
  s.Text(1152) = "00042";
  s.Text(1141) = "Lieferschein";
  s.SetNumber(1142, 0);
  ApplyPage(s);
  // The profile keeps the number as typed, with its leading zeros, while the running value is the
  // plain number 42.
  EXPECT_EQ(GetOrSetConfigValue("STARTRECHNUNGSNUMMER"), "00042");
  EXPECT_EQ(Config().STARTRECHNUNGSNUMMER, 42);
  // The page shows just the text of this element; the position 100,200 and "center" come from the
  // loaded value.
  EXPECT_EQ(GetOrSetConfigValue("RECHISTLIEFERSCHEIN"), "100,200,center,Lieferschein");
  EXPECT_EQ(GetOrSetConfigValue("ERLAGSCHEINTYPE"), "A4");
  // Of this list only the file name is kept: the loaded "left,10" is written as "center,9". The
  // closing file had no further parts and gets "center,11".
  EXPECT_EQ(GetOrSetConfigValue("ENDEDATEI"), "bank.bmp,center,9");
  EXPECT_EQ(GetOrSetConfigValue("SCHLUSSDATEI"), "ende.txt,center,11");
}

TEST_F(SettingsPagesTest, DunningPageLists) {
  Load("MAHNUNG1TAGEUEBERZAHLZIEL=14,5,mahn1.txt\r\nMAHNUNG2TAGEUEBERZAHLZIEL=30,7.5,mahn2.txt\r\n");
  PageState s = Open(CMahnungPage());
  // Fees are shown with two decimals, so a stored 5 is written back as 5.00 even if nobody touches
  // it.
  EXPECT_EQ(s.Text(1155), "5.00");
  EXPECT_EQ(s.Text(1160), "7.50");
  s.Text(1164) = "45";
  s.Text(1155) = "5,50";
  ApplyPage(s);
  // This stage was not in the profile, so its default is written.
  EXPECT_EQ(GetOrSetConfigValue("MAHNUNG0TAGEUEBERZAHLZIEL"), "0,0.0,ko1erinn.txt");
  EXPECT_EQ(GetOrSetConfigValue("MAHNUNG1TAGEUEBERZAHLZIEL"), "14,5.50,mahn1.txt");
  EXPECT_EQ(GetOrSetConfigValue("MAHNUNG2TAGEUEBERZAHLZIEL"), "30,7.50,mahn2.txt");
  // The third stage had no line either. It takes the typed 45 days, the fee 0 and the same text
  // file as the second stage.
  EXPECT_EQ(GetOrSetConfigValue("MAHNUNG3TAGEUEBERZAHLZIEL"), "45,0,mahn2.txt");
  ASSERT_EQ(Written().empty(), false);
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  // With the comma kept, the list would read 14,5,50,mahn1.txt, giving a fee of 5 and "50" as the
  // file. The point prevents this.
  EXPECT_EQ(Layout().dunningStages[1].fee, 5.5) << "the fee and its file are where they were";
  EXPECT_EQ(Layout().dunningStages[1].textFile, "mahn1.txt");
}

TEST_F(SettingsPagesTest, MailPageRadioBitsAndLetterServiceUser) {
  Load("MAPIINTERFACE=2\r\nKOPIEREDOKUMENTE=8\r\nPOSVARRAUSER=meier\r\nKOPIEPASSWORT=\r\n");
  PageState s = Open(CSystemPage());
  EXPECT_EQ(s.Number(1341), 2) << "mailto";
  // The server fields belong to radio position 1, so they are hidden while mailto is chosen.
  for (int id : {1343, 1139, 1344, 1140}) EXPECT_TRUE(s.hidden.count(id)) << id;
  s.SetNumber(1341, 1);
  // Changing the number does not show the fields by itself; this call brings the hidden set in
  // line with the new choice.
  ShowSmtpFields(s);
  for (int id : {1343, 1139, 1344, 1140}) EXPECT_FALSE(s.hidden.count(id)) << id;
  s.SetNumber(1312, 1);
  s.SetNumber(1314, 1);
  ApplyPage(s);
  EXPECT_EQ(GetOrSetConfigValue("MAPIINTERFACE"), "0");
  EXPECT_EQ(Config().MAPIINTERFACE, 0) << "set at once";
  // The loaded 8 stays set, and the two ticked switches add 1 and 4, which makes 13.
  EXPECT_EQ(GetOrSetConfigValue("KOPIEREDOKUMENTE"), "13");
  EXPECT_EQ(GetOrSetConfigValue("KOPIEPASSWORT"), "");
  // "meier" has no slash and is refused. The stored name is emptied here, whereas a password that
  // is too long leaves the old one in place.
  EXPECT_EQ(GetOrSetConfigValue("POSVARRAUSER"), "");
  EXPECT_EQ(s.notices, std::vector<std::string>{"Ungültiger Posvarra Benutzername!"});
}

TEST_F(SettingsPagesTest, SmsServiceKeptAsLoaded) {
  Load("SMSSERVICE=1\r\n");
  PageState s = Open(CSmsPage());
  // The sum is 0 only if both are visible: service 1 shows the sender number and its label and
  // hides the other gateway fields.
  EXPECT_EQ(s.hidden.count(1142) + s.hidden.count(1216), 0u);
  EXPECT_TRUE(s.hidden.count(1143));
  EXPECT_TRUE(s.hidden.count(1214)) << "the letter-service button is never shown";
  ApplyPage(s);
  EXPECT_EQ(GetOrSetConfigValue("SMSSERVICE"), "1");
}

TEST_F(SettingsPagesTest, DatabasePagePickersAndFlags) {
  Load("ODBCTOP=1\r\nODBCAUTO=ID, NR\r\nPRODUKTNREINDEUTIG=1\r\nANREDEPOSITION=1\r\n");
  PageState a = Open(CAdressenPage());
  const DataSourceGroup& g = CAdressenPage().sources[0];
  EXPECT_EQ(a.Text(1184), "ID,NR") << "the auto-field list joined";
  // The field counts the other way round from the profile: a stored 1 shows as 0, and saving it
  // unchanged writes 1 again.
  EXPECT_EQ(a.Number(1402), 0) << "address format A";
  a.Text(1162) = "KUNDEN";
  TakeDatabaseFile(a, g, "/daten/kunden.mdb");
  // The exclamation mark in front tells a database file from the name of a data source.
  EXPECT_EQ(a.Text(1161), "!/daten/kunden.mdb");
  EXPECT_EQ(a.Number(1165), 0) << "a database file is SQLite: no TOP";
  // Set again so that the next call has something to clear; otherwise the 0 after it would prove
  // nothing.
  a.SetNumber(1165, 1);
  TakeDataSource(a, g, "Buero");
  EXPECT_EQ(a.Text(1161), "Buero");
  EXPECT_EQ(a.Number(1165), 0);
  EXPECT_EQ(a.Text(1162), "KUNDEN") << "a typed table stays";
  a.Text(1176) = "ORT";
  // A column is appended to a field that already has one, and an empty field takes it without a
  // comma.
  TakeColumn(a, 1176, "PLZ");
  TakeColumn(a, 1174, "PLZ");
  EXPECT_EQ(a.Text(1176), "ORT,PLZ");
  EXPECT_EQ(a.Text(1174), "PLZ");
  a.SetNumber(1388, 1);
  ApplyPage(a);
  EXPECT_EQ(GetOrSetConfigValue("ODBCDSN"), "Buero");
  EXPECT_EQ(GetOrSetConfigValue("ODBCAUTO"), "ID,NR");
  EXPECT_EQ(GetOrSetConfigValue("ANREDEPOSITION"), "1");
  EXPECT_EQ(Config().STRASSENZUSATZZEILE, 1) << "set at once";
  // The connection settings wait for the next load of the profile, although ConfigLines already
  // holds the new name.
  EXPECT_EQ(Config().ODBCDSN, "") << "the reload brings the rest";

  PageState p = Open(CProduktePage());
  // The running value has the opposite sense of the stored one. A page that showed it would turn
  // the setting round with each OK.
  EXPECT_EQ(p.Number(1396), 1) << "shown as stored, not as the negated running value";
  ApplyPage(p);
  EXPECT_EQ(GetOrSetConfigValue("PRODUKTNREINDEUTIG"), "1");
}

TEST_F(SettingsPagesTest, DocumentStorePageWritesBothTablesInOrder) {
  Load("FONT=Arial\r\n");
  PageState s = Open(CUebersichtPage());
  s.Text(1190) = "kopf";
  s.Text(1193) = "zeilen";
  ApplyPage(s);
  const std::vector<std::string> top(ConfigLines().begin(), ConfigLines().begin() + 12);
  // None of the twelve keys was in the profile, so each went in above the one before, and the list
  // reads backwards: the address table was written first, from its DSN to its TOP, and the product
  // table after it. The two table names also show that fields 1190 and 1193 do not get mixed up.
  EXPECT_EQ(top, (std::vector<std::string>{
                     "ODBCPROTPRTOP=1", "ODBCPROTPRAUTO=ID", "ODBCPROTPRTABLE=zeilen",
                     "ODBCPROTPRPWD=", "ODBCPROTPRUID=", "ODBCPROTPRDSN=", "ODBCPROTADRTOP=1",
                     "ODBCPROTADRAUTO=ID", "ODBCPROTADRTABLE=kopf", "ODBCPROTADRPWD=",
                     "ODBCPROTADRUID=", "ODBCPROTADRDSN="}));
}
