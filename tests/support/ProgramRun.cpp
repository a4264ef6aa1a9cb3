/*
 * Starts the kalvo program as a child process of the test and talks to it while it runs. The
 * constructor gives the child an instance channel of its own, and the wait for the window and the
 * requests go over that channel, so a test waits for the window before it sends. The texts the
 * program showed are read back from a transcript file in the folder. Paths are made by appending
 * to the folder's name, so it must end in "/".
 */
#include "support/ProgramRun.h"

#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "platform/Files.h"
#include "platform/InstanceChannel.h"
#include "support/TestSupport.h"

namespace kalvo::test {

ProgramRun::ProgramRun(const std::string& folder, QStringList args, const std::string& answers,
                       const std::string& home, const QStringList& environment,
                       const std::string& program)
    : folder_(folder) {
  static int counter = 0;
  // The process id keeps test programs that run side by side apart, the counter the runs within
  // one of them: the second run of process 4711 gets kalvo-run-4711-2.
  channel_ = "kalvo-run-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("KALVO_INSTANCE_CHANNEL", QString::fromStdString(channel_));
  env.insert("HOME", QString::fromStdString(home.empty() ? folder : home));
  env.insert("KALVO_PROMPT_TRANSCRIPT", QString::fromStdString(folder + "prompts.txt"));
  env.insert("KALVO_PROMPT_ANSWERS", QString::fromStdString(answers));
  // Printers of their own: every job becomes a PDF in the folder, no CUPS needed.
  std::filesystem::create_directories(folder + "printed");
  env.insert("KALVO_PRINTER_PDF_FOLDER", QString::fromStdString(folder + "printed/"));
  // Inserted last, so a test's entry replaces one set above. Only the first "=" divides: "A=b=c"
  // sets A to "b=c".
  for (const QString& e : environment) env.insert(e.section('=', 0, 0), e.section('=', 1));
  // Standard error stays the test's to read, in sanitizer builds too: the sanitizer run has
  // every report written to a file of its own.
  p_.setProcessEnvironment(env);
  p_.setWorkingDirectory(QString::fromStdString(folder));
  p_.start(QString::fromStdString(program.empty() ? ProgramPath("kalvo") : program), args);
  p_.waitForStarted(5000);
}

ProgramRun::~ProgramRun() {
  if (p_.state() != QProcess::NotRunning) {
    p_.kill();
    p_.waitForFinished(5000);
  }
}

bool ProgramRun::WaitForWindow(int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (SendInstanceRequest("PING", 200, channel_)) return true;
    // A program that has ended can no longer answer, so the wait stops early.
    if (p_.state() == QProcess::NotRunning) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::optional<std::string> ProgramRun::Request(const std::string& request, int timeoutMs) {
  return SendInstanceRequest(request, timeoutMs, channel_);
}

bool ProgramRun::WaitForEnd(int timeoutMs) { return p_.waitForFinished(timeoutMs); }

std::vector<std::string> ProgramRun::Prompts() const {
  auto bytes = ReadFileBytes(folder_ + "prompts.txt");
  return bytes ? SplitLines(*bytes) : std::vector<std::string>{};
}

}  // namespace kalvo::test
