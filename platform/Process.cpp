#include "platform/Process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kalvo {
namespace {

// inputFd, when not -1, becomes the program's standard input.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int inputFd = -1) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (inputFd >= 0) posix_spawn_file_actions_adddup2(&actions, inputFd, 0);
  pid_t pid = -1;
  const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

void ReapInBackground(pid_t pid, std::shared_ptr<DetachedEnd> end = nullptr) {
  std::thread([pid, end] {
    int status = 0;
    const pid_t w = ::waitpid(pid, &status, 0);
    if (!end) return;
    end->exitCode = w == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    end->ended = true;
  }).detach();
}

}  // namespace

bool ProgramAvailable(const std::string& program) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  return ProgramInSearchPath(program, path ? path : "/usr/bin:/bin");
}

bool ProgramInSearchPath(const std::string& program, const std::string& searchPath) {
  size_t start = 0;
  while (start <= searchPath.size()) {
    size_t end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    // An empty entry is the current folder.
    const std::string full =
        (end == start ? std::string(".") : searchPath.substr(start, end - start)) + "/" + program;
    struct stat st;
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(full.c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

namespace {

// Whether the wait is on the thread that draws the windows: there it must not stop drawing.
bool OnWindowThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// Takes the program's end when it has come (block: waits for it); false while it runs. A wait
// that fails ends the watch as well.
bool Ended(pid_t pid, ProcessResult& r, bool block = false) {
  int status = 0;
  pid_t w = ::waitpid(pid, &status, block ? 0 : WNOHANG);
  if (w == pid) {
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
  }
  return w < 0 && errno != EINTR;
}

// Waits for a started program at most timeoutMs (0: no limit). One still running then is killed,
// or, with leaveRunning, left to run and reaped in the background (with handOver, left to the
// caller). On the window thread the wait
// is a local loop that goes on drawing (a window just shown or uncovered would stay black) and
// keeps the user's input for afterwards.
ProcessResult Watch(pid_t pid, int timeoutMs, bool leaveRunning, bool handOver = false) {
  ProcessResult r;
  r.started = true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto pastDeadline = [&] { return timeoutMs > 0 && std::chrono::steady_clock::now() >= deadline; };
  if (OnWindowThread()) {
    bool done = Ended(pid, r);
    if (!done) {
      QEventLoop loop;
      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        done = Ended(pid, r);
        if (done || pastDeadline()) loop.quit();
      });
      poll.start(10);
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (done) return r;
  }
  // Off the window thread, or a loop that would not run (the program is ending): a plain wait.
  while (!pastDeadline()) {
    if (Ended(pid, r, timeoutMs == 0)) return r;
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  r.timedOut = true;
  // handOver: the caller goes on watching it.
  if (handOver) return r;
  if (leaveRunning) {
    ReapInBackground(pid);
  } else {
    int status = 0;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  return r;
}

// Watches a program the first watch left running, off the window's thread; a failure at its
// end is handed to the main thread, where the user is told.
void WatchLater(pid_t pid, int laterMs, LateEnd late) {
  std::thread([pid, laterMs, late = std::move(late)] {
    ProcessResult r;
    r.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(laterMs);
    bool done = false;
    while (!(done = Ended(pid, r)) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!done) {
      // Past the bound it counts as having taken the target; it is still reaped.
      int status;
      ::waitpid(pid, &status, 0);
      return;
    }
    if (r.exitCode == 0) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (app) QMetaObject::invokeMethod(app, [late, r] { late(r); }, Qt::QueuedConnection);
  }).detach();
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         int timeoutMs) {
  if (!ProgramAvailable(program)) return {};
  pid_t pid = Spawn(program, args);
  return pid < 0 ? ProcessResult{} : Watch(pid, timeoutMs, false);
}

ProcessResult StartProcessWatched(const std::string& program, const std::vector<std::string>& args,
                                  int watchMs) {
  if (!ProgramAvailable(program)) return {};
  pid_t pid = Spawn(program, args);
  return pid < 0 ? ProcessResult{} : Watch(pid, std::max(watchMs, 1), true);
}

ProcessResult StartProcessWatched(const std::string& program, const std::vector<std::string>& args,
                                  int watchMs, int laterMs, LateEnd late) {
  if (!ProgramAvailable(program)) return {};
  pid_t pid = Spawn(program, args);
  if (pid < 0) return {};
  ProcessResult r = Watch(pid, std::max(watchMs, 1), false, /*handOver=*/true);
  if (r.timedOut) WatchLater(pid, laterMs, std::move(late));
  return r;
}

bool StartProcessDetached(const std::string& program, const std::vector<std::string>& args) {
  if (!ProgramAvailable(program)) return false;
  pid_t pid = Spawn(program, args);
  if (pid < 0) return false;
  ReapInBackground(pid);
  return true;
}

bool StartProcessDetached(const std::string& program, const std::vector<std::string>& args,
                          const std::string& standardInput) {
  return StartProcessDetachedWatched(program, args, standardInput) != nullptr;
}

namespace {

// Starts the program with the small input as its standard input; -1 when it cannot start.
pid_t SpawnWithInput(const std::string& program, const std::vector<std::string>& args,
                     const std::string& standardInput) {
  if (!ProgramAvailable(program) || standardInput.size() > PIPE_BUF) return -1;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  // Written before the start: the pipe holds it, and no one reads from a closed end.
  const bool written =
      ::write(fds[1], standardInput.data(), standardInput.size()) == ssize_t(standardInput.size());
  ::close(fds[1]);
  pid_t pid = written ? Spawn(program, args, fds[0]) : -1;
  ::close(fds[0]);
  return pid;
}

}  // namespace

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args,
                         const std::string& standardInput) {
  Stop();
  m_ended = false;
  m_exitCode = -1;
  m_pid = SpawnWithInput(program, args, standardInput);
  return m_pid >= 0;
}

bool ChildProcess::Ended() {
  if (m_pid < 0) return m_ended;
  ProcessResult r;
  if (!kalvo::Ended(m_pid, r)) return false;
  m_exitCode = r.exitCode;
  m_ended = true;
  m_pid = -1;
  return true;
}

void ChildProcess::Stop() {
  if (m_pid < 0) return;
  // Not yet taken, so the number is still this program's.
  ::kill(m_pid, SIGKILL);
  ProcessResult r;
  while (!kalvo::Ended(m_pid, r, true)) {
  }
  m_exitCode = r.exitCode;
  m_ended = true;
  m_pid = -1;
}

std::shared_ptr<const DetachedEnd> StartProcessDetachedWatched(
    const std::string& program, const std::vector<std::string>& args,
    const std::string& standardInput) {
  const pid_t pid = SpawnWithInput(program, args, standardInput);
  if (pid < 0) return nullptr;
  auto end = std::make_shared<DetachedEnd>();
  ReapInBackground(pid, end);
  return end;
}

}  // namespace kalvo
