// The programs started where there is no desktop (cron, ssh, a server): an unattended run works
// on the offscreen platform by itself and ends with its outcome's code, a window run and the
// downloader say in German that they need a desktop, an unknown option is named; none aborts.
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

struct Ended {
  bool normal = false;  // ended by itself, not by a signal (an abort in Qt is 134 from a shell)
  int exitCode = -1;
  std::string err;
};

// Only what cron gives: a PATH and a HOME (and a runtime folder of the test's, which keeps Qt
// from making one in /tmp).
QProcessEnvironment Bare(const std::string& home, const QStringList& extra = {}) {
  QProcessEnvironment env;
  env.insert("PATH", "/usr/sbin:/usr/bin:/sbin:/bin");
  env.insert("HOME", QString::fromStdString(home));
  env.insert("TMPDIR", QString::fromStdString(home));
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(home + "run"));
  for (const QString& e : extra) env.insert(e.section('=', 0, 0), e.section('=', 1));
  return env;
}

Ended RunProgram(const std::string& program, const QStringList& args, const QProcessEnvironment& env,
          const std::string& folder) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(QString::fromStdString(folder));
  p.start(QString::fromStdString(program), args);
  Ended e;
  if (!p.waitForStarted(10000)) return e;
  if (!p.waitForFinished(180000)) {
    p.kill();
    p.waitForFinished(5000);
    e.err = "did not end";
    return e;
  }
  e.normal = p.exitStatus() == QProcess::NormalExit;
  e.exitCode = p.exitCode();
  e.err = p.readAllStandardError().toStdString();
  return e;
}

class NoDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = dir_.Path();
    std::filesystem::create_directories(home_ + "run");
    std::filesystem::permissions(home_ + "run", std::filesystem::perms::owner_all);
    std::filesystem::create_directories(home_ + "printed");
    // Conditions, then one item row: the template of an invoice.
    WriteBytes(home_ + "VORLAGE3.QZR",
               "0\r\n0\r\n1\r\n14\r\n1\r\n0\r\n\r\n1\r\n\r\n\r\n\r\n2\t\tBeratung\t20\t80.00\t160.00\t\t\r\n");
  }
  TempDir dir_;
  std::string home_;
};

TEST_F(NoDesktop, UnattendedRunsEndWithTheirCodeAndWindowRunsSaySoInGerman) {
  const std::string kalvo = KALVO_BINARY_DIR "/bin/kalvo";
  struct Case {
    const char* what;
    QStringList args;
    int exitCode;
    std::string says;  // on standard error
  };
  const Case cases[] = {
      {"an invoice stored and printed", {"-I1", "-E", QString::fromStdString("-G3;" + home_ + "VORLAGE3.QZR")}, 0, ""},
      {"a missing template", {"-I1", "-E", QString::fromStdString("-G3;" + home_ + "fehlt.QZR")}, 2,
       "kann nicht gefunden werden"},
      {"an unknown option of a window run", {"--bogus"}, 2, "'--bogus'"},
      {"an unknown option of an unattended run", {"-E", "-X"}, 2, "'-X'"},
      {"a window run", {"-I1", "-N"}, 1, "grafische Oberfläche"},
  };
  const QProcessEnvironment env =
      Bare(home_, {QString::fromStdString("KALVO_PRINTER_PDF_FOLDER=" + home_ + "printed/")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ended e = RunProgram(kalvo, c.args, env, home_);
    ASSERT_TRUE(e.normal) << e.err;
    EXPECT_EQ(e.exitCode, c.exitCode) << e.err;
    EXPECT_NE(e.err.find(c.says), std::string::npos) << e.err;
  }
  int pdfs = 0;
  for (const auto& f : std::filesystem::directory_iterator(home_ + "printed")) pdfs += f.path().extension() == ".pdf";
  EXPECT_EQ(pdfs, 1) << "only the first run printed";
}

// A clone made as ~/kalvo: the run ends with the store's code, says why, and writes nothing there.
TEST_F(NoDesktop, ASourceCheckoutAsTheDataFolderIsRefused) {
  const std::string home = home_ + "user/";
  std::filesystem::create_directories(home + "kalvo/.git");
  WriteBytes(home + "kalvo/CMakeLists.txt", "project(kalvento)\n");
  const QProcessEnvironment env = Bare(home, {QString::fromStdString("XDG_RUNTIME_DIR=" + home_ + "run")});
  Ended e = RunProgram(KALVO_BINARY_DIR "/bin/kalvo",
                       {"-I1", "-E", QString::fromStdString("-G3;" + home_ + "VORLAGE3.QZR")}, env, home);
  ASSERT_TRUE(e.normal) << e.err;
  EXPECT_EQ(e.exitCode, 3) << e.err;
  EXPECT_NE(e.err.find("'" + home + "kalvo/' enthält Quelltexte"), std::string::npos) << e.err;
  std::vector<std::string> names;
  for (const auto& f : std::filesystem::directory_iterator(home + "kalvo"))
    names.push_back(f.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".git", "CMakeLists.txt"})) << "nothing written there";
}

TEST_F(NoDesktop, TheMailJobServerRunsWithoutADesktop) {
  QProcess p;
  p.setProcessEnvironment(Bare(home_));
  p.setWorkingDirectory(QString::fromStdString(home_));
  p.start(KALVO_BINARY_DIR "/bin/kalvo", {"-I1", "-S"});
  ASSERT_TRUE(p.waitForStarted(10000));
  // It says which keys of its settings are still empty, then waits for them.
  std::string err;
  for (int i = 0; i < 120 && err.find("kalvosv.cfg") == std::string::npos &&
                  p.state() == QProcess::Running;
       ++i) {
    p.waitForReadyRead(1000);
    err += p.readAllStandardError().toStdString();
  }
  const bool running = p.state() == QProcess::Running;
  p.terminate();
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished(5000);
  }
  err += p.readAllStandardError().toStdString();
  EXPECT_TRUE(running) << err;
  EXPECT_NE(err.find("kalvosv.cfg"), std::string::npos) << err;
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err;
}

TEST_F(NoDesktop, TheDownloaderSaysItNeedsADesktop) {
  const std::string kalvoupd = KALVO_BINARY_DIR "/bin/kalvoupd";
  Ended plain = RunProgram(kalvoupd, {}, Bare(home_), home_);
  ASSERT_TRUE(plain.normal) << plain.err;
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_NE(plain.err.find("grafische Oberfläche"), std::string::npos) << plain.err;
  Ended help = RunProgram(kalvoupd, {"--help"}, Bare(home_), home_);
  EXPECT_TRUE(help.normal) << help.err;
}

}  // namespace
}  // namespace kalvo::test
