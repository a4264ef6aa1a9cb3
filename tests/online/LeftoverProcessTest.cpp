// A test program that dies (a crash, ctest's kill at its time-out) takes its page server along.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "OnlineTestSupport.h"
#include "support/TestSupport.h"

namespace kalvo::test {
namespace {

// The pids whose parent is parent and whose command line holds what.
std::vector<int> ChildrenRunning(int parent, const std::string& what) {
  std::vector<int> found;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(e.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2 || state == 'Z') continue;
    std::ifstream cmd(e.path() / "cmdline");
    std::string words((std::istreambuf_iterator<char>(cmd)), {});
    if ((parent == 0 || ppid == parent) && words.find(what) != std::string::npos)
      found.push_back(std::stoi(name));
  }
  return found;
}

// Running, not a zombie waiting for whoever adopted it.
bool Alive(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const size_t close = line.rfind(')');
  return close != std::string::npos && line.size() > close + 2 && line[close + 2] != 'Z';
}

// Run only by the test below, in a program of its own: a page server, then a wait for the kill.
TEST(LeftoverProcess, HoldsAPageServer) {
  if (!std::getenv("KALVO_HOLD_PAGE_SERVER")) GTEST_SKIP() << "started by the test below";
  TempDir root;
  PageServer server(root.Path());
  ASSERT_TRUE(server.Started());
  std::printf("serving %s\n", server.Url("/").c_str());
  std::fflush(stdout);
  for (int i = 0; i < 600; ++i) QThread::msleep(100);  // killed long before
}

TEST(LeftoverProcess, AKilledTestProgramLeavesNoPageServer) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KALVO_HOLD_PAGE_SERVER", "1");
  program.setProcessEnvironment(env);
  program.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LeftoverProcess.HoldsAPageServer"});
  ASSERT_TRUE(program.waitForStarted(10000));
  const int pid = int(program.processId());
  // Killed only once the server serves: a server still starting would die of its closed pipe.
  QByteArray out;
  QElapsedTimer waited;
  waited.start();
  while (!out.contains("serving ") && waited.elapsed() < 60000 &&
         program.state() == QProcess::Running) {
    program.waitForReadyRead(200);
    out += program.readAllStandardOutput();
  }
  ASSERT_TRUE(out.contains("serving ")) << out.toStdString();
  const std::vector<int> servers = ChildrenRunning(pid, "http.server");
  ASSERT_EQ(servers.size(), 1u) << out.toStdString();
  ::kill(pid, SIGKILL);
  program.waitForFinished(10000);
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i) {
    gone = !Alive(servers[0]);
    if (!gone) QThread::msleep(100);
  }
  if (!gone) ::kill(servers[0], SIGKILL);  // not left to the next tests
  EXPECT_TRUE(gone) << "the page server " << servers[0] << " outlived its test program";
}

}  // namespace
}  // namespace kalvo::test
