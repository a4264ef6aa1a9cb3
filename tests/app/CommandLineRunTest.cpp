// The whole program's command line: --help and --version answer in a bare environment without a
// display, an unknown option is named on standard error.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

struct Ended {
  bool finished = false;
  QProcess::ExitStatus status = QProcess::CrashExit;
  int code = -1;
  std::string out, err;
};

Ended RunKalvo(const QStringList& args, const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QString::fromStdString(ProgramPath("kalvo")), args);
  Ended e;
  if (!p.waitForStarted(10000)) return e;
  e.finished = p.waitForFinished(60000);
  if (!e.finished) {
    p.kill();
    p.waitForFinished(5000);
    return e;
  }
  e.status = p.exitStatus();
  e.code = p.exitCode();
  e.out = p.readAllStandardOutput().toStdString();
  e.err = p.readAllStandardError().toStdString();
  return e;
}

TEST(CommandLineRun, HelpAndVersionWithoutDisplayInBareEnvironment) {
  struct Case {
    const char* option;
    const char* starts;
  } cases[] = {{"--help", "Aufruf: kalvo [Optionen]\n"}, {"--version", "Kalvento 10.01a\n"}};
  for (const auto& c : cases) {
    // As env -i: no DISPLAY, no platform plugin named, no HOME.
    Ended e = RunKalvo({c.option}, QProcessEnvironment());
    ASSERT_TRUE(e.finished) << c.option;
    EXPECT_EQ(e.status, QProcess::NormalExit) << c.option;
    EXPECT_EQ(e.code, 0) << c.option << ": " << e.err;
    EXPECT_EQ(e.out.rfind(c.starts, 0), 0u) << c.option << ": " << e.out;
    EXPECT_EQ(e.err, "") << c.option;
  }
}

TEST(CommandLineRun, UnknownOptionNamedOnStandardError) {
  TempDir home;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", QString::fromStdString(home.Path()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  Ended e = RunKalvo({"-N", "--frobnicate"}, env);
  ASSERT_TRUE(e.finished);
  EXPECT_EQ(e.status, QProcess::NormalExit);
  EXPECT_NE(e.err.find("kalvo: unbekannte Option '--frobnicate'"), std::string::npos) << e.err;
  EXPECT_EQ(e.out, "");
}

}  // namespace
}  // namespace kalvo::test
