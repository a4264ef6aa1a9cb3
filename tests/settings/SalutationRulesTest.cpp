// The salutation rules as CPers reads and writes them, and which profile it writes into.
#include <gtest/gtest.h>

#include <filesystem>

#include "config/ConfigTestSupport.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/config/ConfigLock.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileEditing.h"
#include "core/config/ProfileLoading.h"
#include "core/config/TextFileLines.h"
#include "settings/SalutationRules.h"

using namespace kalvo;
using namespace kalvo::test;

namespace {

// Takes the salutation rules from a loaded profile, changes them, saves them and then compares the
// file bytes with the running values. A profile has to be loaded first, because the rules are read
// from the running values and the save goes to the file loaded last. The result of a save tells
// three cases apart: written to disk, set in the running values but not written, or refused with
// nothing changed. The number of filler lines decides between the first two, since a very short
// profile is not rewritten. The lock tests also cover a save made while the settings sheet holds
// the profile open.
class SalutationRulesTest : public ConfigTest {
 protected:
  // A profile of n lines besides the given ones.
  std::string Profile(const std::string& name, const std::string& lines, int filler) {
    std::string bytes = lines;
    // The filler runs through VARBEZ1 to VARBEZ5 and starts again, so 20 lines hold each of these
    // keys four times.
    for (int i = 0; i < filler; ++i) bytes += "VARBEZ" + std::to_string(i % 5 + 1) + "=!!VAR\r\n";
    return WriteProfile(name, bytes);
  }
};

}  // namespace

TEST_F(SalutationRulesTest, RulesRoundTrip) {
  const std::string path = Profile("a.cfg", "ANREDETEXT3=ohne Trenner\r\n", 20);
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  SalutationRules r = SalutationRulesFromConfig();
  // The profile has no ANREDETEXT1, so this text and its condition are the defaults.
  EXPECT_EQ(r.rules[0].text, "Hallo !!VORNAME!");
  EXPECT_EQ(r.rules[0].ifText, "1");
  EXPECT_EQ(r.rules[2].text, "") << "a value without the separator shows empty fields";
  EXPECT_EQ(r.rules[2].ifText, "");
  // The three parts go to two keys: the text and the compared value share ANREDETEXT1, and the
  // column name goes to ODBCANREDE1.
  r.rules[0] = {"Sehr geehrte Frau !!ZUNAME", "weiblich", "GESCHLECHT"};
  EXPECT_EQ(SaveSalutationRules(r, false).state, SalutationSave::Written);
  const std::string bytes = ReadBytes(path);
  // On disk the separator is two 0xBF bytes, the code page 1252 form of the character.
  EXPECT_NE(bytes.find("ANREDETEXT1=Sehr geehrte Frau !!ZUNAME\xBF\xBFweiblich\r\n"),
            std::string::npos);
  EXPECT_NE(bytes.find("ODBCANREDE1=GESCHLECHT\r\n"), std::string::npos);
  // The third rule was read as two empty fields, so saving it replaces "ohne Trenner" although the
  // test did not touch that rule.
  EXPECT_NE(bytes.find("ANREDETEXT3=\xBF\xBF\r\n"), std::string::npos) << "the separator alone";
  EXPECT_EQ(Config().ODBCANREDE1, "GESCHLECHT") << "set at once";
  EXPECT_TRUE(Config().addressFieldNames.empty()) << "no column added to the field list";
  // Loading again replaces the running values with those on disk, so the next check tests the file
  // and not what the save had set in memory.
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  EXPECT_EQ(SalutationRulesFromConfig().rules[0].ifText, "weiblich");
}

TEST_F(SalutationRulesTest, WritesTheCurrentProfileNotTheLinesOfAnEarlierEdit) {
  const std::string first = Profile("erstes.cfg", "ANREDELEER=Erstes\r\n", 25);
  const std::string second = Profile("zweites.cfg", "ANREDELEER=Zweites\r\nFONT=Zweit\r\n", 25);
  ASSERT_EQ(LoadConfiguration(first, TellByMessageBox()), 1);
  // This edit reads the first profile's lines into ConfigLines, where a later save could pick them
  // up by mistake.
  ASSERT_TRUE(BeginProfileEdit(false).outcome.Ok());  // the sheet over the first profile
  EXPECT_FALSE(EndProfileEdit(false, false, TellByMessageBox()).reloadFailed);
  ASSERT_EQ(LoadConfiguration(second, TellByMessageBox()),
            1);  // then the user loads another profile
  SalutationRules r = SalutationRulesFromConfig();
  r.whenNoName = "Guten Tag!";
  EXPECT_EQ(SaveSalutationRules(r, false).state, SalutationSave::Written);
  const std::string bytes = ReadBytes(second);
  EXPECT_NE(bytes.find("ANREDELEER=Guten Tag!\r\n"), std::string::npos);
  // FONT=Zweit stands in the second profile alone, so finding it shows that the save started from
  // that file's own lines.
  EXPECT_NE(bytes.find("FONT=Zweit\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("Erstes"), std::string::npos);
  EXPECT_NE(ReadBytes(first).find("ANREDELEER=Erstes"), std::string::npos);
}

TEST_F(SalutationRulesTest, AShortProfileIsNotRewritten) {
  // One line and three fillers make four lines, too few for the profile to be rewritten.
  const std::string path = Profile("kurz.cfg", "FONT=Arial\r\n", 3);
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  const std::string before = ReadBytes(path);
  SalutationRules r = SalutationRulesFromConfig();
  r.whenNoName = "Servus!";
  const SalutationSaveResult saved = SaveSalutationRules(r, false);
  // NotWritten differs from Refused: the new values are already in the running configuration, and
  // just the file stays behind.
  EXPECT_EQ(saved.state, SalutationSave::NotWritten);
  EXPECT_EQ(saved.failure.Message(), "Die Konfigurationsdatei wird nicht aktualisiert!");
  EXPECT_TRUE(Messages().empty()) << "the dialog shows it";
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(Config().ANREDELEER, "Servus!") << "in use until the next load";
}

TEST_F(SalutationRulesTest, HoldsTheLockWhileItWritesAndUsesTheSheetsWhenOpen) {
  const std::string path = Profile("p.cfg", "FONT=Arial\r\n", 25);
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  Paths().configLockPath = Dir().File("kalvo.GL");
  SalutationRules r = SalutationRulesFromConfig();
  EXPECT_EQ(SaveSalutationRules(r, true).state, SalutationSave::Written);
  EXPECT_TRUE(std::filesystem::exists(Paths().configLockPath)) << "taken for the write";
  // Taking the lock again succeeds only if the save let go of it. It is closed right after, so
  // that the sheet below can take it.
  EXPECT_EQ(CreateConfigLockFile(Paths().configLockPath), 1) << "and released";
  CloseConfigLockFile();

  // Inside the sheet: its lines and its lock, which stays held.
  ASSERT_TRUE(BeginProfileEdit(true).outcome.Ok());
  // This line exists in memory alone. Finding it on disk later proves that the save used the
  // sheet's lines and did not read the file again.
  ConfigLines().push_back("# aus dem Blatt");
  r.whenNoName = "Im Blatt";
  EXPECT_EQ(SaveSalutationRules(r, true).state, SalutationSave::Written);
  EXPECT_NE(ReadBytes(path).find("# aus dem Blatt\r\n"), std::string::npos);
  // The save must leave the edit open, because the sheet still needs its lines and its lock until
  // EndProfileEdit.
  EXPECT_TRUE(ProfileEditInProgress());
  EXPECT_FALSE(EndProfileEdit(false, true, TellByMessageBox()).reloadFailed);
  EXPECT_FALSE(ProfileEditInProgress());
}

TEST_F(SalutationRulesTest, ALockThatCannotBeTakenRefusesAndChangesNothing) {
  const std::string path = Profile("p.cfg", "FONT=Arial\r\nANREDELEER=Alt\r\n", 25);
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  const std::string before = ReadBytes(path);
  // The folder "fehlt" does not exist, so the lock file cannot be created there.
  Paths().configLockPath = Dir().File("fehlt/kalvo.GL");
  SalutationRules r = SalutationRulesFromConfig();
  r.whenNoName = "Neu";
  const SalutationSaveResult saved = SaveSalutationRules(r, true);
  EXPECT_EQ(saved.state, SalutationSave::Refused);
  EXPECT_EQ(saved.failure.Kind(), FailureKind::Locked);
  EXPECT_EQ(saved.failure.Message(), kConfigLockedMessage);
  EXPECT_TRUE(Messages().empty()) << "the dialog shows it";
  EXPECT_EQ(ReadBytes(path), before);
  // The lock has to be taken before the running values are set; otherwise "Neu" would be in use
  // after a refused save.
  EXPECT_EQ(Config().ANREDELEER, "Alt") << "nothing set";
}
