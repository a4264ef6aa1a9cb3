#pragma once
// A CUPS scheduler of one test's own, set up by the test script's functions
// (scripts/cups-test-server.sh) on a free port of 127.0.0.1, which the test can freeze with
// SIGSTOP: a scheduler that hangs as its clients meet it. It is resumed and ended with the
// object, whatever the test did.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "support/FreePort.h"

namespace kalvo::test {

class PrivateScheduler {
 public:
  PrivateScheduler() : port_(FreePort()) {
    QProcess setup;
    setup.start("bash", {"-c",
                         // Its tools must talk to it, and in the words the script looks for.
                         "source \"$1\" && export KALVO_CUPS_PORT=\"$2\" "
                         "CUPS_SERVER=\"127.0.0.1:$2\" LC_ALL=C && cups_test_start >&2 && "
                         "echo \"${KALVO_CUPS_PID:-0} ${KALVO_CUPS_DIR:-}\"",
                         "bash", KALVO_SOURCE_DIR "/scripts/cups-test-server.sh",
                         QString::fromStdString(port_)});
    if (!setup.waitForFinished(120000)) {
      setup.kill();
      setup.waitForFinished(5000);
      return;
    }
    const QStringList words =
        QString::fromUtf8(setup.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
    if (words.size() != 2) return;
    pid_ = words[0].trimmed().toInt();
    dir_ = words[1].trimmed().toStdString();
  }
  ~PrivateScheduler() {
    if (pid_ > 0) {
      ::kill(pid_, SIGCONT);
      ::kill(pid_, SIGTERM);
      for (int i = 0; i < 50 && ::kill(pid_, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ::kill(pid_, SIGKILL);
    }
    std::error_code ignored;
    if (dir_.rfind("/tmp/kalvo-cups.", 0) == 0) std::filesystem::remove_all(dir_, ignored);
  }
  PrivateScheduler(const PrivateScheduler&) = delete;
  PrivateScheduler& operator=(const PrivateScheduler&) = delete;

  bool Started() const { return pid_ > 0 && !dir_.empty(); }
  std::string Address() const { return "127.0.0.1:" + port_; }
  bool Freeze() { return pid_ > 0 && ::kill(pid_, SIGSTOP) == 0; }

 private:
  std::string port_;
  pid_t pid_ = 0;
  std::string dir_;
};

}  // namespace kalvo::test
