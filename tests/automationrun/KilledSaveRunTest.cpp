// Unattended letter saves killed at chosen system calls (strace injects SIGKILL there): after the
// next start every stored letter has its text in place, whatever moment the kill hit.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "automationrun/UnattendedRunFixture.h"
#include "core/TextHelpers.h"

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

// The run's renames after the instance channel's: the write test's, and the third, the text's
// (strace's -P does not match the rename call, so the calls are counted).
INSTANTIATE_TEST_SUITE_P(
    Moments, KilledSave,
    ::testing::Values(KillPoint{"SecondRename", "rename,renameat,renameat2", "", 2},
                      KillPoint{"ThirdRename", "rename,renameat,renameat2", "", 3}),
    [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

}  // namespace
