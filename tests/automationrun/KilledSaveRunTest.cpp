// Unattended letter saves killed at chosen system calls (strace injects SIGKILL there): after the
// next start every stored letter has its text in place, whatever moment the kill hit.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <ctime>
#include <filesystem>
#include <utime.h>

#include "automationrun/UnattendedRunFixture.h"
#include "core/TextHelpers.h"
#include "documents/SideTextSweep.h"

using namespace kalvo;
using kalvo::test::ProgramRun;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

namespace {

// Where the kill hits: the when-th call of one of the system calls, counting only calls that
// touch the file (a path below the data folder) when one is named.
struct KillPoint {
  const char* name;
  const char* syscalls;
  const char* file;  // "" for any call
  int when;
};

class KilledSave : public UnattendedRun, public ::testing::WithParamInterface<KillPoint> {
 protected:
  void SetUp() override {
    UnattendedRun::SetUp();
    if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  }
  std::string LetterFile() {
    return WriteFile("brief.txt", {"BRIEF", "!!3", "", "", "", "", "", "Ihre Anfrage",
                                   "Sehr geehrter Herr Öztürk,", "danke."});
  }
  // The letter's run under strace; true when the kill ended it.
  bool RunKilled(const KillPoint& at) {
    QStringList args = {"-f", "-qq", "-o", "/dev/null"};
    if (*at.file) args << "-P" << QString::fromStdString(data + at.file);
    args << "-e" << QString("inject=%1:signal=KILL:when=%2").arg(at.syscalls).arg(at.when);
    args << QString::fromStdString(test::ProgramPath("kalvo"))
         << "-I1" << "-N" << "-E" << QString::fromStdString("-D" + LetterFile());
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty()) ADD_FAILURE() << "strace is not installed";
    ProgramRun run(start, args, {}, home, {}, strace.toStdString());
    if (!run.WaitForEnd(60000)) return false;
    return run.Process().exitStatus() == QProcess::CrashExit || run.Process().exitCode() == 128 + 9;
  }
  std::vector<std::string> StoredLetterIds() {
    return SplitLines(Sqlite("dokumente.db", "SELECT ID FROM protadr WHERE DOCTYPE=8 ORDER BY ID"));
  }
  // The texts staged in DocData and never put in place.
  std::vector<std::string> StagedTexts() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data + "DocData")) {
      const std::string name = e.path().filename().string();
      if (name.size() > 1 && name[0] == '.' && name.find(".TXT.") != std::string::npos)
        names.push_back(name);
    }
    return names;
  }
  std::string TextOf(const std::string& id) {
    char name[32];
    std::snprintf(name, sizeof name, "DocData/%07dB.TXT", std::stoi(id));
    if (!FileExists(data + name)) return {};
    return Cp1252ToUtf8(test::ReadBytes(data + name));
  }
};

TEST_P(KilledSave, EveryStoredLetterHasItsTextAfterTheNextStart) {
  const KillPoint& at = GetParam();
  Seed();
  ASSERT_TRUE(RunKilled(at)) << "the kill at " << at.name << " did not end the run";
  ASSERT_TRUE(Run({"-I1", "-N", "-E"})) << "the next start";
  for (const std::string& id : StoredLetterIds()) {
    const std::string text = TextOf(id);
    EXPECT_NE(text.find("Sehr geehrter Herr Öztürk,"), std::string::npos)
        << "letter " << id << " is stored without its text (kill at " << at.name << ")";
  }
  // The store works on: the same letter goes in whole.
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + LetterFile()}));
  const std::vector<std::string> ids = StoredLetterIds();
  ASSERT_FALSE(ids.empty()) << Transcript();
  EXPECT_NE(TextOf(ids.back()).find("danke."), std::string::npos);
}

// A kill as the text is put in place, before the row commits: the staged text that is left
// belongs to no row; a later start removes it and says so.
TEST_F(KilledSave, AStagedTextOfNoStoredRowIsRemovedByALaterStart) {
  Seed();
  ASSERT_TRUE(RunKilled({"ThirdRename", "rename,renameat,renameat2", "", 3}));
  ASSERT_TRUE(StoredLetterIds().empty());
  const std::vector<std::string> left = StagedTexts();
  ASSERT_EQ(left.size(), 1u) << "the kill left no staged text to sweep";
  // The kill was a while ago: a young staged text may be a save of another program going on.
  const std::time_t before = std::time(nullptr) - kStagedTextStaleSeconds;
  const utimbuf times{before, before};
  ASSERT_EQ(::utime((data + "DocData/" + left[0]).c_str(), &times), 0);
  ASSERT_TRUE(Run({"-I1", "-N", "-E"})) << "the next start";
  EXPECT_TRUE(StagedTexts().empty()) << Transcript();
  EXPECT_TRUE(Logged("Text ohne gespeichertes Dokument entfernt: " + left[0]))
      << Transcript();
}

// A letter whose row was committed while its text stayed staged (a kill between the two, as
// earlier versions saved): the next start puts the text in place and says so.
TEST_F(KilledSave, AStoredLettersStagedTextIsPlacedByTheNextStart) {
  Seed();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + LetterFile()}));
  const std::vector<std::string> ids = StoredLetterIds();
  ASSERT_EQ(ids.size(), 1u) << Transcript();
  char name[32];
  std::snprintf(name, sizeof name, "%07dB.TXT", std::stoi(ids[0]));
  const std::string text = data + "DocData/" + name;
  const std::string stored = test::ReadBytes(text);
  std::filesystem::rename(text, data + "DocData/." + name + ".k1ll3d");
  ASSERT_TRUE(Run({"-I1", "-N", "-E"})) << "the next start";
  EXPECT_EQ(test::ReadBytes(text), stored) << Transcript();
  EXPECT_TRUE(StagedTexts().empty());
  EXPECT_TRUE(Logged(std::string("Text eines gespeicherten Dokuments eingesetzt: ") + name))
      << Transcript();
}

// The run's renames after the instance channel's: the write test's, and the third, the text's
// (strace's -P does not match the rename call, so the calls are counted).
INSTANTIATE_TEST_SUITE_P(
    Moments, KilledSave,
    ::testing::Values(KillPoint{"SecondRename", "rename,renameat,renameat2", "", 2},
                      KillPoint{"ThirdRename", "rename,renameat,renameat2", "", 3}),
    [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

}  // namespace
