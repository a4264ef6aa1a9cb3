// The profile list, loading a profile in its steps, the window title and the -K choice.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ConfigTestSupport.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileHooks.h"
#include "core/config/ProfileList.h"
#include "core/config/ProfileLoading.h"
#include "core/config/TextFileLines.h"

using namespace kalvo;
using namespace kalvo::test;

// Follows a profile from its line in kalvo.cfg to the loaded configuration and records what the
// load sets off outside it: the window titles, and the value table name as it stands when the hook
// runs. ListConfigurations turns lines into name and path pairs, LoadStartupProfile picks one by
// path argument or number, and LoadConfiguration does the actual load. Options(), Paths(),
// Profiles() and State() are shared by the whole program, so a test sets them before the call that
// reads them.
class ProfileListing : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    services.mainWindowTitle = [this](const std::string& t) { titles.push_back(t); };
    services.valueTable = [this](const Tell&) {
      valueTables.push_back(Paths().valueTableName);
      return 1;
    };
  }
  void TearDown() override {
    // The hooks capture this fixture, so they are taken out before it goes away.
    services.mainWindowTitle = nullptr;
    services.valueTable = nullptr;
    // A path argument or profile number left here would steer the next test's startup.
    Options() = ProgramOptions();
    ConfigTest::TearDown();
  }
  std::vector<std::string> titles;
  std::vector<std::string> valueTables;
};

TEST_F(ProfileListing, MatchPatternBehaviours) {
  // The old entry "alt" shows that a match replaces the groups and does not append to them.
  std::vector<std::string> g{"alt"};
  // The result is the number of groups. The split is at the first equals sign, although a greedy
  // (.*) in an ordinary regular expression would split "A=b=c" at the last one.
  EXPECT_EQ(MatchPattern("A=b=c", "(.*)=(.*)", g), 2);
  EXPECT_EQ(g, (std::vector<std::string>{"A", "b=c"}));
  // Blanks around name and value are kept.
  EXPECT_EQ(MatchPattern(" K = v ", "^(.*)=(.*)", g), 2);
  EXPECT_EQ(g, (std::vector<std::string>{" K ", " v "}));
  EXPECT_EQ(MatchPattern("=x", "(.*)=(.*)", g), 0);
  EXPECT_EQ(MatchPattern("ohne", "(.*)=(.*)", g), 0);
  // This pattern yields the number after the opening parenthesis, read like an integer: leading
  // blanks are skipped, a sign is taken and reading stops at the first other character, so " -7x"
  // gives "-7". With no text before the parenthesis there is no match.
  EXPECT_EQ(MatchPattern("Land (43)", ".*(\\d{2,4})", g), 1);
  EXPECT_EQ(g, std::vector<std::string>{"43"});
  EXPECT_EQ(MatchPattern("Land ( -7x)", ".*(\\d{2,4})", g), 1);
  EXPECT_EQ(g, std::vector<std::string>{"-7"});
  EXPECT_EQ(MatchPattern("(43)", ".*(\\d{2,4})", g), 0);
  EXPECT_EQ(MatchPattern("Land (xy)", ".*(\\d{2,4})", g), 0);
  // A line beginning with # matches none of the three patterns, and the groups come back empty.
  for (const char* p : {"(.*)=(.*)", "^(.*)=(.*)", ".*(\\d{2,4})"}) {
    EXPECT_EQ(MatchPattern("#K=v (12)", p, g), 0);
    EXPECT_TRUE(g.empty());
  }
  EXPECT_EQ(MatchPattern("K=v", "[a-z]+", g), 0);
  EXPECT_EQ(MatchPattern("", "(.*)=(.*)", g), 0);
}

TEST_F(ProfileListing, ListFromKalvoCfg) {
  // Of these five lines three count: the comment and the entry without a name are passed over. The
  // last line ends in a bare \n and is read all the same.
  WriteBytes(Dir().File("kalvo.cfg"),
             "#Kommentar=x\r\nBuero=buero.cfg\r\n=leer.cfg\r\nPrivat=C:\\p\\privat.cfg\r\nA=b=c\n");
  std::vector<std::string> list{"alt"};
  // The result counts profiles while the list holds name and path in turn, so 3 goes with six
  // strings.
  EXPECT_EQ(ListConfigurations(list, TellByMessageBox()), 3);
  EXPECT_EQ(list, (std::vector<std::string>{"Buero", "buero.cfg", "Privat", "C:\\p\\privat.cfg",
                                            "A", "b=c"}));
  EXPECT_EQ(FillProfileList(TellByMessageBox()), 3);
  auto menu = ProfileMenuEntries();
  ASSERT_EQ(menu.size(), 3u);
  // Command numbers follow the position in the list, starting at 40001.
  EXPECT_EQ(menu[0].commandId, 40001);
  EXPECT_EQ(menu[0].text, "Lade Konfiguration &Buero");
  EXPECT_EQ(menu[1].commandId, 40002);
}

TEST_F(ProfileListing, MissingListAndPathArgument) {
  std::vector<std::string> list{"alt"};
  // The old entry is dropped even when the list file cannot be opened.
  EXPECT_EQ(ListConfigurations(list, TellByMessageBox()), 0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(Messages(), std::vector<std::string>{"Die Datei 'kalvo.cfg' kann nicht geöffnet werden!"});
  Options().profilePathArgument = "/x/kunde.cfg";
  // With a path argument the path serves as both name and path, and the result is still 0.
  // kalvo.cfg is still missing, so the unchanged message count shows that it was not tried again.
  EXPECT_EQ(ListConfigurations(list, TellByMessageBox()), 0);
  EXPECT_EQ(list, (std::vector<std::string>{"/x/kunde.cfg", "/x/kunde.cfg"}));
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ProfileListing, StartupLoadsTheChosenProfileAndTitle) {
  WriteProfile("buero.cfg", "FONT=Buero\r\n");
  WriteProfile("privat.cfg", "FONT=Privat\r\n");
  WriteBytes(Dir().File("kalvo.cfg"), "Buero=buero.cfg\r\nPrivat=privat.cfg\r\n");

  ASSERT_EQ(LoadStartupProfile(TellByMessageBox()), 1);
  EXPECT_EQ(Config().FONT, "Buero");
  EXPECT_EQ(titles.back(), "Kalvento Version: 10.01a; Profil: Buero");

  // The profile number counts from 0 while the value table suffix counts from 1, so index 1 picks
  // Privat and gives "xx2".
  Options().profileIndex = 1;
  ASSERT_EQ(LoadStartupProfile(TellByMessageBox()), 1);
  EXPECT_EQ(Config().FONT, "Privat");
  EXPECT_EQ(titles.back(), "Kalvento Version: 10.01a; Profil: Privat");
  // The path stays as it is written in the list and is not made absolute.
  EXPECT_EQ(Paths().currentConfigPath, "privat.cfg");
  EXPECT_EQ(valueTables.back(), "testhost.xx2");

  Options().mailJobServerMode = 1;
  // The title is built anew from the current state without another load; the server mode changes
  // only its first part.
  UpdateMainWindowTitle();
  EXPECT_EQ(titles.back(), "Kalvento Serverversion: 10.01a; Profil: Privat");
}

TEST_F(ProfileListing, StartupWithAPathOrANumberOutsideTheList) {
  std::string path = WriteProfile("kunde.cfg", "FONT=Kunde\r\n");
  Options().profilePathArgument = path;
  ASSERT_EQ(LoadStartupProfile(TellByMessageBox()), 1);
  EXPECT_EQ(Config().FONT, "Kunde");
  // A profile given by path has no name of its own, so the title shows the whole path. It is the
  // only entry, hence "xx1".
  EXPECT_EQ(titles.back(), "Kalvento Version: 10.01a; Profil: " + path);
  EXPECT_EQ(valueTables.back(), "testhost.xx1");
  EXPECT_TRUE(Messages().empty());

  // The path argument has to go first, or it would be used and the number below would not matter.
  Options() = ProgramOptions();
  WriteBytes(Dir().File("kalvo.cfg"), "Buero=kunde.cfg\r\n");
  Options().profileIndex = 3;
  titles.clear();
  // Only index 0 exists, so 3 is refused before any load. The titles were cleared so that an empty
  // list proves it.
  EXPECT_EQ(LoadStartupProfile(TellByMessageBox()), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "Die Konfiguration Nummer 3 ist in der Konfigurationsliste "
                            "'kalvo.cfg' nicht vorhanden!"});
  EXPECT_TRUE(titles.empty());
}

TEST_F(ProfileListing, LoadStepsInOrder) {
  std::string path = WriteProfile("a.cfg", "FONT=Times\r\n");
  // The list is filled by hand so that the path is entry 1 and gets a value table.
  Profiles().profileNames = {"A"};
  Profiles().profilePaths = {path};
  std::string pathSeenByLog;
  services.eventLog = [&](long docNr, const std::string& text) {
    EXPECT_EQ(docNr, 0);
    logEntries.push_back(text);
    // Reading the path inside the hook proves that it is already set when the log entry is
    // written.
    pathSeenByLog = Paths().currentConfigPath;
  };
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  EXPECT_EQ(logEntries, std::vector<std::string>{"Lese Konfigurationsdatei: " + path});
  EXPECT_EQ(pathSeenByLog, path);
  EXPECT_EQ(valueTables, std::vector<std::string>{"testhost.xx1"});
  EXPECT_EQ(titles.size(), 1u);
  // The profile does not name this folder, so the load supplies autopdf in the data folder.
  EXPECT_EQ(Config().PDFVERZEICHNIS, Dir().Path() + "autopdf/");

  // An account of the mail-job server: no value table, no title.
  State().serverClientNumber = 12;
  // The log grows to two entries, so the profile is loaded again while tables and titles stay at
  // one.
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  EXPECT_EQ(valueTables.size(), 1u);
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_EQ(logEntries.size(), 2u);
}

// The value table belongs to the list entry that is exactly the path; the last one wins.
TEST_F(ProfileListing, ValueTableByExactPath) {
  std::string a = WriteProfile("a.cfg", "FONT=A\r\n");
  // "a.cfg" is the beginning of "a.cfg2", so comparing only part of the path would mix the two.
  // Path a stands at places 1 and 3, and the last gives "xx3".
  std::string a2 = WriteProfile("a.cfg2", "FONT=A2\r\n");
  Profiles().profileNames = {"A", "A2", "A nochmal"};
  Profiles().profilePaths = {a, a2, a};
  ASSERT_EQ(LoadConfiguration(a, TellByMessageBox()), 1);
  EXPECT_EQ(valueTables.back(), "testhost.xx3");
  ASSERT_EQ(LoadConfiguration(a2, TellByMessageBox()), 1);
  EXPECT_EQ(valueTables.back(), "testhost.xx2");
  ASSERT_EQ(LoadConfiguration(WriteProfile("fremd.cfg", "FONT=F\r\n"), TellByMessageBox()), 1);
  // For a path outside the list the hook still runs, but with an empty name, so the table of the
  // profile before is not kept.
  EXPECT_EQ(valueTables.back(), "");
}

TEST_F(ProfileListing, AccountProfileFormsTheList) {
  Paths().serverClientsFolder = Dir().Path() + "Server/Kunden/";
  // The account number is padded with zeros to eight digits for the folder name: 42 becomes
  // 00000042.
  std::string folder = Dir().Path() + "Server/Kunden/00000042/";
  std::filesystem::create_directories(folder);
  WriteBytes(folder + "standard.cfg", "FONT=Konto\r\n");
  ASSERT_EQ(LoadAccountProfile(42, TellByMessageBox()), 1);
  EXPECT_EQ(Config().FONT, "Konto");
  // The account's profile replaces the list and is its only entry.
  EXPECT_EQ(Profiles().profilePaths, std::vector<std::string>{folder + "standard.cfg"});
}

// An account's profile is loaded again for its orders: a text file it names that the account
// never sent is said once; a file the account has is read every time.
TEST_F(ProfileListing, AnAccountsMissingTextFileIsSaidOnce) {
  Paths().serverClientsFolder = Dir().Path() + "Server/Kunden/";
  std::string folder = Dir().Path() + "Server/Kunden/00000042/";
  std::filesystem::create_directories(folder);
  WriteBytes(folder + "standard.cfg",
             "ENDEDATEI=fusszeile.txt,center,9\r\nSCHLUSSDATEI=schluss.txt,center,11\r\n");
  WriteBytes(folder + "schluss.txt", "Mit freundlichen Gruessen\r\n");
  State().serverClientNumber = 42;
  // Three loads stand for three orders: the missing footer file may give one message in all, not
  // three.
  for (int order = 0; order < 3; ++order) ASSERT_EQ(LoadAccountProfile(42, TellByMessageBox()), 1);
  std::vector<std::string> shown;
  for (const auto& r : Prompter().Transcript()) shown.push_back(r.text);
  EXPECT_EQ(shown, std::vector<std::string>{"Die Datei '" + folder +
                                            "fusszeile.txt' kann nicht geöffnet werden!"});
  // The closing text must still be there after the third load, with its line end turned into \n.
  EXPECT_EQ(Layout().closingText, "Mit freundlichen Gruessen\n");
}
