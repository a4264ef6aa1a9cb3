// Editing a profile in memory, its rewrite with the backup, and the configuration lock between
// processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "config/ConfigTestSupport.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/config/ConfigLock.h"
#include "core/config/ConfigValues.h"
#include "core/config/ProfileEditing.h"
#include "core/config/ProfileLoading.h"
#include "core/config/TextFileLines.h"

using namespace kalvo;
using namespace kalvo::test;

// Edits a profile as a list of lines held in ConfigLines(), writes it back and loads it again into
// Config(). BeginProfileEdit leaves a backup beside the profile under the same name plus "x",
// GetOrSetConfigValue reads or changes one key, and EndProfileEdit writes the lines and reloads
// the file. The configuration lock and the held file are granted again within one process, so the
// refusal can only be seen with a real second process, which the last test starts and kills.
class ProfileEditing : public ConfigTest {};

TEST_F(ProfileEditing, KeyLinesAreFoundExactly) {
  ConfigLines() = {"# Kopf", "FONTX=a", "FONT=b", "ABC=1", "ODBCDSN=alt", "ANREDELEER=x ANREDELEER= y"};
  const auto before = ConfigLines();
  // FONTX stands before FONT, so a search that only compared the beginning of the line would
  // answer "a".
  EXPECT_EQ(GetOrSetConfigValue("FONT"), "b");
  EXPECT_EQ(GetOrSetConfigValue("ABC"), "");
  EXPECT_EQ(GetOrSetConfigValue("FEHLT"), "");
  // The value is all that follows the first equals sign; the second ANREDELEER= and the blank
  // after it belong to the text.
  EXPECT_EQ(GetOrSetConfigValue("ANREDELEER"), "x ANREDELEER= y");
  // Reading never adds or changes a line.
  EXPECT_EQ(ConfigLines(), before);

  // A call that sets returns an empty string even though the old value was "alt". The line is
  // replaced where it stands, so index 4 still holds the key.
  EXPECT_EQ(GetOrSetConfigValue("ODBCDSN", "neu"), "");
  EXPECT_EQ(ConfigLines()[4], "ODBCDSN=neu");
  EXPECT_EQ(GetOrSetConfigValue("FEHLT", "1"), "");
  EXPECT_EQ(GetOrSetConfigValue("ABC", "2"), "");
  // New keys go in at the front, the latest first: FEHLT is inserted, then ABC before it. The old
  // ABC=1 line stays as it was.
  EXPECT_EQ(ConfigLines(), (std::vector<std::string>{"ABC=2", "FEHLT=1", "# Kopf", "FONTX=a",
                                                     "FONT=b", "ABC=1", "ODBCDSN=neu",
                                                     "ANREDELEER=x ANREDELEER= y"}));
}

// A key read for a page and never set must not come back as "KEY=", which would read as 0.
TEST_F(ProfileEditing, ReadingAMissingKeyKeepsItsDefault) {
  std::string path = WriteProfile("p.cfg", "FONT=Arial\r\n");
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  // The lines are read by hand because no edit is begun here; WriteConfigFile writes what
  // ConfigLines() holds.
  ASSERT_EQ(ReadTextFileLines(path, ConfigLines()), 1);
  EXPECT_EQ(GetOrSetConfigValue("MAPIINTERFACE"), "");
  EXPECT_EQ(GetOrSetConfigValue("MWSTEDITIERBAR"), "");
  EXPECT_TRUE(WriteConfigFile().Ok());
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  EXPECT_EQ(Config().MAPIINTERFACE, 1);
  EXPECT_EQ(Config().MWSTEDITIERBAR, 1);
}

TEST_F(ProfileEditing, BackupAndRewriteInWindows1252WithCrLf) {
  // The bytes FC and DF are ü and ß in Windows-1252. The input ends its lines with a bare \n and
  // the backup expects \r\n, so the backup is written from the lines and is not a byte copy. The
  // value of 400 characters shows that long lines are not cut.
  std::string path = WriteProfile("buero.cfg", "ANREDELEER=Gr\xFC\xDF Gott\nNETTOTEXT=" +
                                                   std::string(400, 'x') + "\n");
  ASSERT_EQ(LoadConfiguration(path, TellByMessageBox()), 1);
  ASSERT_TRUE(BeginProfileEdit(false).outcome.Ok());
  EXPECT_EQ(ReadBytes(path + "x"),
            "ANREDELEER=Gr\xFC\xDF Gott\r\nNETTOTEXT=" + std::string(400, 'x') + "\r\n");
  struct stat st;
  ASSERT_EQ(::stat((path + "x").c_str(), &st), 0);
  // The backup may be read and written by its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The profile has no SKONTOTAGE line, so the new one becomes the first line of the rewritten
  // file.
  GetOrSetConfigValue("SKONTOTAGE", "12");
  const ProfileEditEnd ended = EndProfileEdit(true, false, TellByMessageBox());
  ASSERT_TRUE(ended.written.Ok());
  ASSERT_FALSE(ended.reloadFailed);
  EXPECT_EQ(ReadBytes(path), "SKONTOTAGE=12\r\nANREDELEER=Gr\xFC\xDF Gott\r\nNETTOTEXT=" +
                                 std::string(400, 'x') + "\r\n");
  // The 12 can only come from the reload in EndProfileEdit, as setting a key changes the lines and
  // not Config().
  EXPECT_EQ(Config().SKONTOTAGE, 12);
  EXPECT_EQ(Config().NETTOTEXT.size(), 400u);
  // Nothing is left beside the profile but the backup.
  size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(Dir().Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2u);
}

TEST_F(ProfileEditing, FailedWriteIsReported) {
  // Neither folder in this path exists, so writing and reading both fail, each with its own
  // failure kind.
  Paths().currentConfigPath = Dir().File("fehlt/ordner/p.cfg");
  ConfigLines() = {"FONT=Arial"};
  const Outcome written = WriteConfigFile("x");
  EXPECT_EQ(written.Kind(), FailureKind::Device);
  EXPECT_EQ(written.Message(), "Fehler beim Schreiben der Konfigurationsdatei!");
  const ProfileEditStart begun = BeginProfileEdit(false);
  EXPECT_EQ(begun.outcome.Kind(), FailureKind::NotFound);
  EXPECT_EQ(begun.outcome.Message(), "Die aktuelle Konfigurationsdatei kann nicht gelesen werden!");
  // A begin that fails must not leave an edit marked as running.
  EXPECT_FALSE(ProfileEditInProgress());
  EXPECT_TRUE(Messages().empty()) << "the command shows what went wrong";
}

TEST_F(ProfileEditing, LockInTheSameProcessIsTakenAgain) {
  std::string lock = Dir().File("kalvo.GL");
  EXPECT_EQ(CreateConfigLockFile(lock), 1);
  EXPECT_EQ(CreateConfigLockFile(lock), 1);
  // Each successful call adds one "x" to the lock file, so two calls give "xx".
  EXPECT_EQ(ReadBytes(lock), "xx");
  EXPECT_EQ(CloseConfigLockFile(), 0);
  EXPECT_EQ(CloseConfigLockFile(), 0);

  EXPECT_EQ(WriteHeldFile(Dir().File("kalvo.NET"), "127.0.0.1 host"), 1);
  EXPECT_EQ(ReadBytes(Dir().File("kalvo.NET")), "127.0.0.1 host");
  // Closing tells whether a file was held: 1 the first time, 0 when nothing is left to close.
  // Closing the lock file gives 0 both times.
  EXPECT_EQ(CloseHeldFile(), 1);
  EXPECT_EQ(CloseHeldFile(), 0);
}

namespace {

// Run only by the child process of LockRefusedToASecondProcess: holds the lock until killed.
TEST(ConfigLockHolder, DISABLED_HoldUntilKilled) {
  const char* lock = std::getenv("KALVO_TEST_HOLD_LOCK");
  ASSERT_NE(lock, nullptr);
  ASSERT_EQ(CreateConfigLockFile(lock), 1);
  const char* held = std::getenv("KALVO_TEST_HELD_FILE");
  ASSERT_EQ(WriteHeldFile(held, "held"), 1);
  // The marker is written after both files are held, so the parent never tests against a
  // half-ready holder.
  WriteBytes(std::string(lock) + ".ready", "1");
  // 300 waits of 100 ms make 30 seconds, after which a holder that nobody killed ends by itself.
  for (int i = 0; i < 300; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace

TEST_F(ProfileEditing, LockRefusedToASecondProcess) {
  const std::string lock = Dir().File("kalvo.GL");
  const std::string held = Dir().File("kalvo.NET");
  Paths().configLockPath = lock;
  Paths().currentConfigPath = WriteProfile("p.cfg", "FONT=Arial\r\n");

  pid_t child = StartSecondProcess("ConfigLockHolder.DISABLED_HoldUntilKilled",
                                   {"KALVO_TEST_HOLD_LOCK=" + lock, "KALVO_TEST_HELD_FILE=" + held});
  ASSERT_GE(child, 0);
  const bool ready = WaitForFile(lock + ".ready");
  ASSERT_TRUE(ready) << "the holder did not start";

  EXPECT_EQ(CreateConfigLockFile(lock), 0);
  const ProfileEditStart refused = BeginProfileEdit(true);
  EXPECT_EQ(refused.outcome.Kind(), FailureKind::Locked);
  EXPECT_EQ(refused.outcome.Message(),
            "Derzeit ist die Konfigurationsdatei von einem Benutzer geöffnet. "
            "Bitte versuchen Sie es später!");
  EXPECT_TRUE(Messages().empty()) << "the command shows what went wrong";
  // The refusal comes before the backup is made.
  EXPECT_FALSE(std::filesystem::exists(Paths().currentConfigPath + "x"));
  EXPECT_EQ(WriteHeldFile(held, "mine"), 0);
  // A refused write must leave the holder's content untouched.
  EXPECT_EQ(ReadBytes(held), "held");

  ::kill(child, SIGKILL);
  // Waiting for the child makes sure it is gone, and with it its locks, before they are tried
  // again. The signal check proves that it was killed and did not simply run out.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(CreateConfigLockFile(lock), 1);
  // One "x" is from the killed holder and one from the call above; the refused call added none.
  EXPECT_EQ(ReadBytes(lock), "xx");
  EXPECT_EQ(WriteHeldFile(held, "mine"), 1);
  // This process already holds the lock from the direct call above, and beginning the edit takes
  // it again.
  ASSERT_TRUE(BeginProfileEdit(true).outcome.Ok());
  EXPECT_TRUE(std::filesystem::exists(Paths().currentConfigPath + "x"));
  EXPECT_FALSE(EndProfileEdit(false, true, TellByMessageBox()).reloadFailed);
  CloseHeldFile();
}
