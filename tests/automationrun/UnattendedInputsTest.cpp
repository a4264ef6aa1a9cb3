// Unattended runs fed files that are no plain text files, files that lie about what they are, and
// runs killed or starved at named system calls (by a preloaded library of the tests'): every run
// ends in a bounded time with its exit code and says what it met, and what a killed run left
// half written goes at a later start.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utime.h>

#include "automationrun/UnattendedRunFixture.h"
#include "core/StagedLeftovers.h"
#include "core/TextHelpers.h"

using namespace kalvo;
using kalvo::test::ProgramRun;
using kalvo::test::SaveIsBuilt;
using kalvo::test::UnattendedRun;

namespace {

namespace fs = std::filesystem;

std::string HostName() {
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  return host;
}

// Makes a file look as old as a leftover of a run killed long ago.
void MakeStale(const std::string& path) {
  const std::time_t before = std::time(nullptr) - kStagedFileStaleSeconds - 60;
  const utimbuf times{before, before};
  ASSERT_EQ(::utime(path.c_str(), &times), 0) << path;
}

class UnattendedInputs : public UnattendedRun {
 protected:
  void SetUp() override {
    UnattendedRun::SetUp();
    if (!SaveIsBuilt()) GTEST_SKIP() << "the save command is not in this program yet";
  }
  // The environment that loads the fault library with the given faults.
  static QStringList Faults(const QStringList& faults) {
    QStringList env = faults;
    env << "LD_PRELOAD=" + QString::fromStdString(test::ProgramPath("kalvofaults.so"));
#if defined(__SANITIZE_ADDRESS__)
    // The library comes before the sanitizer's runtime in the list of loaded libraries.
    const char* options = std::getenv("ASAN_OPTIONS");
    env << QString("ASAN_OPTIONS=%1verify_asan_link_order=0")
               .arg(options && *options ? QString(options) + ":" : QString());
#endif
    return env;
  }
  std::string LetterFile(const std::string& body = "danke.") {
    return WriteFile("brief.txt", {"BRIEF", "!!3", "", "", "", "", "", "Ihre Anfrage",
                                   "Sehr geehrter Herr Öztürk,", body});
  }
  // A run under the faults that a kill ends; true when it was killed.
  bool RunKilled(const std::vector<std::string>& words, const QStringList& faults) {
    QStringList args;
    for (const auto& w : words) args << QString::fromStdString(w);
    ProgramRun run(start, args, {}, home, Faults(faults));
    if (!run.WaitForEnd(60000)) return false;
    return run.Process().exitStatus() == QProcess::CrashExit;
  }
  std::vector<std::string> DotFiles(const std::string& folder, const std::string& part) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name[0] == '.' && name.find(part) != std::string::npos) names.push_back(name);
    }
    return names;
  }
  void ForgetPrompts() { fs::remove(start + "prompts.txt"); }
};

// A FIFO with no writer, a device without end and a file beyond the bound, each as command file,
// as template and as profile: named, not waited for, and the run ends with its code.
TEST_F(UnattendedInputs, AFifoADeviceOrAnOversizedFileIsNamedAndTheRunEnds) {
  Seed();
  const std::string fifo = Dir().File("eingabe.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string large = Dir().File("gross.txt");
  {
    std::FILE* f = std::fopen(large.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("BRIEF\r\n", f);
    ASSERT_EQ(::ftruncate(::fileno(f), 17 << 20), 0);  // sparse: no disk is filled
    std::fclose(f);
  }
  const std::string notPlain = "' ist keine gewöhnliche Datei (etwa eine Pipe oder ein Gerät)";
  const std::string tooLarge = "' ist größer als 16 MB und wird nicht gelesen!";
  struct Case {
    std::string option, path, said;
    int exitCode;
  } cases[] = {
      {"-D", fifo, notPlain, 2},       {"-D", "/dev/zero", notPlain, 2},
      {"-D", large, tooLarge, 2},      {"-G3;", fifo, notPlain, 2},
      {"-G3;", "/dev/zero", notPlain, 2}, {"-K", fifo, notPlain, 1},
      {"-K", "/dev/zero", notPlain, 1},  {"-K", large, tooLarge, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + c.path);
    ForgetPrompts();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Run({"-I1", "-N", "-E", c.option + c.path}, 60000)) << "the run waits for good";
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_EQ(exitCode, c.exitCode) << Transcript();
    EXPECT_TRUE(Prompted("Die Datei '" + c.path + c.said)) << Transcript();
  }
  EXPECT_TRUE(StoredDocuments("1=1").empty());
}

// The run waits in a call that never returns (an open of the command file, as of a FIFO that no
// writer opens): SIGTERM still ends it, with the code of a run ended before its work.
TEST_F(UnattendedInputs, SigtermEndsARunThatWaitsInAnOpenForGood) {
  Seed();
  const std::string letter = LetterFile();
  const std::string mark = Dir().File("wartet");
  ProgramRun run(start, {"-I1", "-N", "-E", QString::fromStdString("-D" + letter)}, {}, home,
                 Faults({"KALVO_FAULT_BLOCK_OPEN=brief.txt",
                         "KALVO_FAULT_BLOCKED_MARK=" + QString::fromStdString(mark)}));
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(mark) && run.Process().state() != QProcess::NotRunning &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(fs::exists(mark)) << "the run never opened the command file";
  run.Process().terminate();
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(run.WaitForEnd(60000)) << "SIGTERM did not end the run";
  EXPECT_LT(clock.elapsed(), 30000);
  EXPECT_EQ(run.Process().exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(run.Process().exitCode(), 5) << "ended before its work";
  EXPECT_TRUE(StoredDocuments("1=1").empty());
}

// Random bytes and a profile saved as UTF-16 without its byte-order mark hold "=" and line ends,
// but no key: named, and the run ends 1 before it looks for any store.
TEST_F(UnattendedInputs, AProfileWithoutAKnownKeyIsNamedAndTheRunEndsOne) {
  Seed();
  const std::string random = test::NoiseWithLines(4711, 8192);
  const std::string utf16 =
      test::Utf16WithoutBom("FONT=Times\r\nODBCNAME1=FIRMA\r\nSKONTOTAGE=14\r\n");
  const std::string tpl = InvoiceTemplate();
  for (const auto& [name, bytes] : {std::pair{"zufall.cfg", random}, std::pair{"utf16.cfg", utf16}}) {
    SCOPED_TRACE(name);
    ForgetPrompts();
    const std::string profile = Dir().File(name);
    test::WriteBytes(profile, bytes);
    ASSERT_TRUE(Run({"-I1", "-N", "-E", "-K" + profile, "-G3;" + tpl}));
    EXPECT_EQ(exitCode, 1) << Transcript();
    EXPECT_TRUE(Prompted("Die Konfigurationsdatei '" + profile + "' enthält keine Einstellungen!"))
        << Transcript();
    EXPECT_FALSE(Prompted("Keine Verbindung zur Datenbank")) << Transcript();
  }
  EXPECT_TRUE(StoredDocuments("1=1").empty());
}

// A ".OK" an earlier run left must not tell the caller of a later run that fails that it
// succeeded.
TEST_F(UnattendedInputs, AnOkCopyOfAnEarlierRunGoesWhenALaterRunFails) {
  Seed();
  const std::string stranger = WriteFile("VORLAGE4711.QZR", {"0", "0", "0", "14", "1", "0", "",
                                                             "1", "", "", "",
                                                             "1\t\tX\t20\t1.00\t1.00\t\t"});
  const std::string tpl = InvoiceTemplate();
  const std::string empty = Dir().File("leer.cfg");
  test::WriteBytes(empty, "# nichts\r\n");
  struct Case {
    const char* what;
    std::vector<std::string> words;
    std::string tpl;
    int exitCode;
  } cases[] = {
      {"unknown customer", {"-I1", "-N", "-E", "-G4711;" + stranger}, stranger, 2},
      {"profile without settings", {"-I1", "-N", "-E", "-K" + empty, "-G3;" + tpl}, tpl, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WriteBytes(c.tpl + ".OK", "von gestern");
    ASSERT_TRUE(Run(c.words));
    EXPECT_EQ(exitCode, c.exitCode) << Transcript();
    EXPECT_FALSE(FileExists(c.tpl + ".OK")) << Transcript();
  }
  EXPECT_TRUE(StoredDocuments("1=1").empty());
}

// The invoice is stored and printed, but its ".OK" cannot be written: the caller would try
// again or think it failed for another reason; the run says so and ends 4.
TEST_F(UnattendedInputs, AnOkCopyThatCannotBeWrittenIsNamedAndTheRunEndsFour) {
  Seed();
  SetInvoiceSet("AUTODRUCK");
  // A folder where the copy goes stops even root.
  const std::string tpl = InvoiceTemplate();
  fs::create_directories(tpl + ".OK/darin");
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  EXPECT_EQ(StoredDocuments("DOCTYPE=0").size(), 1u) << Transcript();
  EXPECT_EQ(exitCode, 4) << Transcript();
  EXPECT_TRUE(Prompted("Die Rückmeldedatei '" + tpl + ".OK' konnte nicht geschrieben werden"))
      << Transcript();
  EXPECT_TRUE(Logged("Die Rückmeldedatei '")) << Transcript();
  if (::geteuid() == 0) return;  // root writes into a read-only folder
  // A read-only folder, as a caller's share may be.
  fs::remove_all(tpl + ".OK");
  const std::string folder = Dir().File("nurlesen/");
  fs::create_directories(folder);
  const std::string readOnly = folder + "VORLAGE3.QZR";
  fs::copy_file(tpl, readOnly);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  ForgetPrompts();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + readOnly}));
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(exitCode, 4) << Transcript();
  EXPECT_TRUE(Prompted("Die Rückmeldedatei '" + readOnly + ".OK' konnte nicht geschrieben werden: "
                       "keine Berechtigung"))
      << Transcript();
}

// A kill right after the letter's text went into place, before its row was stored: the text
// belongs to no document; a later start removes it and says so, and the ID's next document
// does not find it.
TEST_F(UnattendedInputs, ALetterTextWithoutARowGoesAtALaterStart) {
  Seed();
  ASSERT_TRUE(RunKilled({"-I1", "-N", "-E", "-D" + LetterFile()},
                        {"KALVO_FAULT_KILL_RENAMED=B.TXT"}));
  ASSERT_TRUE(Sqlite("dokumente.db", "SELECT ID FROM protadr").empty()) << "no row was stored";
  std::vector<std::string> texts;
  for (const auto& e : fs::directory_iterator(data + "DocData"))
    if (e.path().filename().string().find("B.TXT") != std::string::npos)
      texts.push_back(e.path().filename().string());
  ASSERT_EQ(texts.size(), 1u) << "the kill left no text in place";
  ASSERT_NE(texts[0][0], '.');
  MakeStale(data + "DocData/" + texts[0]);
  // The next run stores an invoice, which may take the ID the letter had.
  SetInvoiceSet("PDFSPEICHERN");
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + InvoiceTemplate()}));
  EXPECT_EQ(exitCode, 0) << Transcript();
  EXPECT_FALSE(FileExists(data + "DocData/" + texts[0])) << Transcript();
  EXPECT_TRUE(Logged("Text ohne gespeichertes Dokument entfernt: " + texts[0])) << Transcript();
  // A letter stored now has its own text.
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + LetterFile("neu geschrieben.")}));
  const std::vector<std::string> ids =
      SplitLines(Sqlite("dokumente.db", "SELECT ID FROM protadr WHERE DOCTYPE=8"));
  ASSERT_EQ(ids.size(), 1u) << Transcript();
  char name[32];
  std::snprintf(name, sizeof name, "DocData/%07dB.TXT", std::stoi(ids[0]));
  EXPECT_NE(Cp1252ToUtf8(test::ReadBytes(data + name)).find("neu geschrieben."), std::string::npos);
}

// A kill as the start's write test puts its copy in place leaves the staged copy beside the
// data; a later start removes it and says so.
TEST_F(UnattendedInputs, AWriteTestsStagedCopyGoesAtALaterStart) {
  Seed();
  ASSERT_TRUE(RunKilled({"-I1", "-N", "-E"}, {"KALVO_FAULT_KILL_RENAME=" +
                                               QString::fromStdString(HostName()) + ".tes"}));
  const std::vector<std::string> left = DotFiles(data, ".tes.");
  ASSERT_EQ(left.size(), 1u) << "the kill left no staged copy";
  MakeStale(data + left[0]);
  ASSERT_TRUE(Run({"-I1", "-N", "-E"}));
  EXPECT_TRUE(DotFiles(data, ".tes.").empty()) << Transcript();
  EXPECT_TRUE(Logged("Datei eines abgebrochenen Schreibtests entfernt: " + left[0]))
      << Transcript();
}

// A kill as the ".OK" goes into place leaves its staged copy beside the template; the
// template's next run removes it and says so.
TEST_F(UnattendedInputs, AStagedOkCopyGoesAtTheTemplatesNextRun) {
  Seed();
  SetInvoiceSet("PDFSPEICHERN");
  const std::string tpl = InvoiceTemplate();
  ASSERT_TRUE(RunKilled({"-I1", "-N", "-E", "-G3;" + tpl}, {"KALVO_FAULT_KILL_RENAME=.QZR.OK"}));
  const std::vector<std::string> left = DotFiles(Dir().Path(), ".QZR.OK.");
  ASSERT_EQ(left.size(), 1u) << "the kill left no staged copy";
  EXPECT_FALSE(FileExists(tpl + ".OK"));
  MakeStale(Dir().File(left[0]));
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-G3;" + tpl}));
  EXPECT_EQ(exitCode, 0) << Transcript();
  EXPECT_TRUE(FileExists(tpl + ".OK"));
  EXPECT_TRUE(DotFiles(Dir().Path(), ".QZR.OK.").empty()) << Transcript();
  EXPECT_TRUE(Logged("Halb geschriebene Rückmeldedatei entfernt: " + left[0])) << Transcript();
}

// The disk is full as the letter's text is written: nothing is stored, and the run says why.
TEST_F(UnattendedInputs, ALetterTextOnAFullDiskGivesTheReason) {
  Seed();
  ProgramRun run(start, {"-I1", "-N", "-E", QString::fromStdString("-D" + LetterFile())}, {},
                 home, Faults({"KALVO_FAULT_WRITE_ENOSPC=B.TXT."}));
  ASSERT_TRUE(run.WaitForEnd(60000));
  prompts = run.Prompts();
  EXPECT_EQ(run.Process().exitCode(), 3) << Transcript();
  EXPECT_TRUE(Prompted("kann nicht geschrieben werden (auf dem Datenträger ist kein Platz mehr "
                       "frei)!"))
      << Transcript();
  EXPECT_TRUE(StoredDocuments("DOCTYPE=8").empty());
}

// A letter of one line of a million characters without a blank: stored whole within a bound
// that a layout by the square of the line's length does not keep.
TEST_F(UnattendedInputs, ALetterOfOneLongUnbrokenLineIsStoredInBoundedTime) {
  Seed();
  const std::string line(1000000, 'x');
  const std::string letter = LetterFile(line);
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(Run({"-I1", "-N", "-E", "-D" + letter}, 120000));
  EXPECT_LT(clock.elapsed(), 60000);
  EXPECT_EQ(exitCode, 0) << Transcript();
  const std::vector<std::string> ids =
      SplitLines(Sqlite("dokumente.db", "SELECT ID FROM protadr WHERE DOCTYPE=8"));
  ASSERT_EQ(ids.size(), 1u) << Transcript();
  char name[32];
  std::snprintf(name, sizeof name, "DocData/%07dB.TXT", std::stoi(ids[0]));
  // Stored as the command file's lines are read, 200 characters a line.
  const std::string stored = ReplaceAll(test::ReadBytes(data + name), "\r\n", "");
  EXPECT_NE(stored.find(line), std::string::npos) << "the line stored whole";
}

// The same letter in the window (a -D run without -E): it is stored and shown, and the window
// answers within a bound that laying the text out by the square of its length does not keep.
TEST_F(UnattendedInputs, ALetterOfOneLongUnbrokenLineLeavesTheWindowAnswering) {
  Seed();
  const std::string letter = LetterFile(std::string(1000000, 'x'));
  QElapsedTimer clock;
  clock.start();
  ProgramRun run(start, {"-I1", "-N", QString::fromStdString("-D" + letter)}, {}, home);
  ASSERT_TRUE(run.WaitForWindow(60000));
  // The letter's row is in the overview once the window has stored it.
  std::string rows;
  while (clock.elapsed() < 60000 && run.Process().state() == QProcess::Running) {
    rows = run.Request("ROWS", 5000).value_or("");
    if (rows.find(":") != std::string::npos) break;
  }
  EXPECT_NE(rows.find(":"), std::string::npos) << "no letter stored";
  EXPECT_LT(clock.elapsed(), 30000);
  QElapsedTimer answer;
  answer.start();
  EXPECT_EQ(run.Request("PING", 10000).value_or("<none>"), "OK");
  EXPECT_LT(answer.elapsed(), 5000);
  EXPECT_EQ(run.Request("COMMAND 57665", 30000).value_or("<none>"), "OK");
  EXPECT_TRUE(run.WaitForEnd(30000));
}

}  // namespace
