// Profile values that size or index something: one outside its range goes back to its start
// value, and the message names the key.
#include <gtest/gtest.h>

#include "config/ConfigTestSupport.h"
#include "core/MessageList.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ConfigRanges.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "core/config/ProfileLoading.h"

using namespace kalvo;
using namespace kalvo::test;

// Adds nothing of its own; the name groups these tests while the base supplies the folder, the
// profile writer and the captured log.
class ConfigRangesTest : public ConfigTest {};

TEST_F(ConfigRangesTest, AValueOutsideItsRangeIsRefusedByName) {
  struct Case {
    const char* line;
    // Stays empty for accepted lines, where the loop moves on before reading it.
    const char* key;
    // A callable, because the table is built before any profile is loaded; a plain string would
    // hold the value from before the load.
    std::function<std::string()> value;  // the value in force after the load
    const char* expected;
    bool refused;
  };
  // The outer lambda takes a pointer to member and returns one that reads that member of Config()
  // at the time of the call.
  auto number = [](int ConfigValues::*m) { return [m] { return std::to_string(Config().*m); }; };
  auto pair = [] {
    return std::to_string(Config().BRIEFTEXTZEILEN[0]) + "," +
           std::to_string(Config().BRIEFTEXTZEILEN[1]);
  };
  auto rows = [] {
    std::string s;
    for (int n : Layout().itemRowCounts) s += std::to_string(n) + ";";
    return s;
  };
  // Some refused numbers fit an int, such as 2000000000 for STARTDOCNUMMER, so the limits are
  // narrower than the type. An accepted value may still be changed: 2026000123 is stored as 123
  // without a message. In BRIEFTEXTZEILEN=40,0 only the second number is bad, yet both go back,
  // giving 38,58.
  const std::vector<Case> cases = {
      {"EINZELPREISNACHKOMMASTELLEN=2000", "EINZELPREISNACHKOMMASTELLEN",
       number(&ConfigValues::EINZELPREISNACHKOMMASTELLEN), "2", true},
      {"EINZELPREISNACHKOMMASTELLEN=-1", "EINZELPREISNACHKOMMASTELLEN",
       number(&ConfigValues::EINZELPREISNACHKOMMASTELLEN), "2", true},
      {"EINZELPREISNACHKOMMASTELLEN=4", "", number(&ConfigValues::EINZELPREISNACHKOMMASTELLEN), "4",
       false},
      {"STARTDOCNUMMER=2147483647", "STARTDOCNUMMER", number(&ConfigValues::STARTDOCNUMMER), "0",
       true},
      {"STARTDOCNUMMER=2000000000", "STARTDOCNUMMER", number(&ConfigValues::STARTDOCNUMMER), "0",
       true},
      {"STARTDOCNUMMER=99999", "", number(&ConfigValues::STARTDOCNUMMER), "99999", false},
      {"STARTRECHNUNGSNUMMER=-5", "STARTRECHNUNGSNUMMER",
       number(&ConfigValues::STARTRECHNUNGSNUMMER), "0", true},
      {"STARTRECHNUNGSNUMMER=2026000123", "", number(&ConfigValues::STARTRECHNUNGSNUMMER), "123",
       false},
      {"PRODUKTZEILEN=0", "PRODUKTZEILEN", number(&ConfigValues::PRODUKTZEILEN), "3", true},
      {"LOGMAX=-5", "LOGMAX", number(&ConfigValues::LOGMAX), "1000", true},
      {"MAXDOKUSANZEIGEN=0", "MAXDOKUSANZEIGEN", number(&ConfigValues::MAXDOKUSANZEIGEN), "20000",
       true},
      {"STANDARDFONTGROESSE=5000", "STANDARDFONTGROESSE",
       number(&ConfigValues::STANDARDFONTGROESSE), "11", true},
      {"SERVERPORT=70000", "SERVERPORT", number(&ConfigValues::SERVERPORT), "2000", true},
      {"DOKUSPERRWARTEZEIT=0", "DOKUSPERRWARTEZEIT", number(&ConfigValues::DOKUSPERRWARTEZEIT),
       "15", true},
      {"DOKUSPERRWARTEZEIT=5", "", number(&ConfigValues::DOKUSPERRWARTEZEIT), "5", false},
      {"BRIEFTEXTZEILEN=40,0", "BRIEFTEXTZEILEN", pair, "38,58", true},
      {"RECHPRODUKTLAENGEN=48,30,0,9", "RECHPRODUKTLAENGEN", rows, "48;30;24;9;", true},
      {"RECHPRODUKTLAENGEN=40,20,20,5", "", rows, "40;20;20;5;", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Transcript and log are emptied for each case, otherwise the count of one message below would
    // include those of earlier cases.
    Prompter().ClearTranscript();
    logEntries.clear();
    std::string path = WriteProfile("p.cfg", std::string(c.line) + "\r\n");
    // A refused value does not fail the load: the result is 1 for every case, refused or not.
    ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
    EXPECT_EQ(c.value(), c.expected);
    std::vector<std::string> shown = Messages();
    if (!c.refused) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    // Must be an ASSERT, since the lines below index shown[0].
    ASSERT_EQ(shown.size(), 1u);
    // The space before and the equals sign after make this match the whole key, not the tail or
    // start of a longer name.
    EXPECT_NE(shown[0].find(std::string(" ") + c.key + "="), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find(path), std::string::npos) << shown[0];
    bool logged = false;
    for (const auto& e : logEntries) logged = logged || e == shown[0];
    EXPECT_TRUE(logged) << "the log keeps the reason too";
  }
}

// The look-up takes exact names only, so a misspelt key in the range list gives null and is
// printed here.
TEST_F(ConfigRangesTest, EveryRangedKeyIsAKeyOfTheLadder) {
  for (const ConfigRange& r : ConfigRanges()) EXPECT_NE(FindConfigKey(r.key), nullptr) << r.key;
}
