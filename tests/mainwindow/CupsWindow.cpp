// The running window on the test scheduler and the jobs its queues printed.
#include "mainwindow/CupsWindow.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QProcess>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "data/DataTestSupport.h"
#include "printing/PrinterBackend.h"
#include "printing/cups/CupsPrinterBackend.h"

namespace kalvo::test {

namespace fs = std::filesystem;

// Only a program that started, finished within 20 seconds and exited normally with code 0 counts
// as ended well. Whatever it wrote to standard output is returned even on failure; standard error
// is not.
std::string RunCupsTool(const QString& program, const QStringList& args, bool* ok) {
  QProcess p;
  p.start(program, args);
  const bool ended =
      p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (ok) *ok = ended;
  return p.readAllStandardOutput().toStdString();
}

void CupsWindow::SetUp() {
  const char* dir = std::getenv("KALVO_CUPS_DIR");
  const char* server = std::getenv("CUPS_SERVER");
  // The skip returns from here, so the base window is not set up and out_ stays empty; GoogleTest
  // still calls TearDown.
  if (!dir || !*dir || !server || !*server)
    GTEST_SKIP() << "no CUPS test server (scripts/cups-test-server.sh starts one)";
  RunningWindow::SetUp();
  out_ = std::string(dir) + "/out/";
  // As the program starts: CUPS' printers.
  SetPrinterBackend(std::make_shared<CupsPrinterBackend>());
}

void CupsWindow::HoldQueue(const std::string& queue) {
  // A lock file of the scheduler's folder: it ends with the process, whatever happens.
  m_queueLock = ::open((std::string(std::getenv("KALVO_CUPS_DIR")) + "/" + queue + ".lock").c_str(),
                       O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(m_queueLock, 0) << "no lock file for " << queue;
  // Without LOCK_NB this blocks until the current holder lets go. O_CLOEXEC above keeps programs
  // started meanwhile from inheriting the descriptor, which would keep the lock alive after
  // TearDown closes it.
  ASSERT_EQ(::flock(m_queueLock, LOCK_EX), 0) << "the queue " << queue << " was not held";
}

void CupsWindow::TearDown() {
  RunningWindow::TearDown();
  // Closing releases the lock, only after the window is torn down.
  if (m_queueLock >= 0) ::close(m_queueLock);
  m_queueLock = -1;
}

std::set<std::string> CupsWindow::Printed(const std::string& queue) const {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(out_))
    if (e.path().extension() == ".pdf" && e.path().filename().string().rfind(queue + "-", 0) == 0)
      names.insert(e.path().string());
  return names;
}

// Take before from Printed ahead of printing, or the job may already count as old. 300 rounds of
// 100 ms bound the wait to roughly 30 seconds; among several new files the first by name wins.
std::string CupsWindow::NextPrinted(const std::set<std::string>& before,
                                    const std::string& queue) const {
  for (int i = 0; i < 300; ++i) {
    for (const std::string& f : Printed(queue))
      if (!before.count(f)) return f;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return {};
}

std::string CupsWindow::Stored(const std::string& sql) {
  // No row and an empty value both give an empty string.
  auto rows = QueryRows("DRIVER=SQLite3;Database=" + Dir().File("dokumente.db"), sql);
  return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
}

}  // namespace kalvo::test
