#pragma once
// Outside programs are started with an argument list, never through a shell.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kalvo {

struct ProcessResult {
  bool started = false;  // false: the program could not be found or started
  int exitCode = -1;     // valid when started and waited for; -1 after a signal or time-out
  bool timedOut = false;
};

// Runs program (looked up on PATH when it has no "/") and waits at most timeoutMs (0: no limit).
// A program still running at the time-out is killed. On the application's main thread the
// windows go on being drawn while it waits (in a local loop that holds back the user's input).
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         int timeoutMs = 0);

// Starts program without waiting; it is reaped in the background. False when it cannot start.
bool StartProcessDetached(const std::string& program, const std::vector<std::string>& args);

// The same with a small input (at most PIPE_BUF bytes) as the program's standard input, so a
// secret never stands on its command line.
bool StartProcessDetached(const std::string& program, const std::vector<std::string>& args,
                          const std::string& standardInput);

// How a program started without waiting has ended; set by the thread that reaps it.
struct DetachedEnd {
  std::atomic<bool> ended{false};
  std::atomic<int> exitCode{-1};  // -1 after a signal
};
// StartProcessDetached with its input, whose end the caller can watch; nullptr when it cannot
// start.
std::shared_ptr<const DetachedEnd> StartProcessDetachedWatched(
    const std::string& program, const std::vector<std::string>& args,
    const std::string& standardInput);

// A program started without waiting whose end its starter takes itself: until then it can be
// stopped, and it is stopped when the object goes, so nothing of it outlives its starter.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // The small input (at most PIPE_BUF bytes) is the program's standard input. False when it
  // cannot start.
  bool Start(const std::string& program, const std::vector<std::string>& args,
             const std::string& standardInput);
  // Whether it has ended, its end taken when it has come; false before a start.
  bool Ended();
  // Valid once ended: -1 after a signal.
  int ExitCode() const { return m_exitCode; }
  // Kills a program still running and takes its end.
  void Stop();

 private:
  int m_pid = -1;
  bool m_ended = false;
  int m_exitCode = -1;
};

// Hands something to a desktop program (a viewer, the mail program): starts it and watches it
// for at most watchMs. One that ends in that time gives its exit code; one still running then
// (a viewer some desktops keep in the foreground) is left running and reaped in the background,
// with timedOut set. started is false when it could not be started.
ProcessResult StartProcessWatched(const std::string& program, const std::vector<std::string>& args,
                                  int watchMs);

// The same, and a program still running after watchMs goes on being watched on a thread of its
// own for at most laterMs; when it ends then with an exit code other than 0 (or by a signal),
// late gets its result on the application's main thread.
using LateEnd = std::function<void(const ProcessResult&)>;
ProcessResult StartProcessWatched(const std::string& program, const std::vector<std::string>& args,
                                  int watchMs, int laterMs, LateEnd late);

// Whether program can be found on PATH (or exists, for a path).
bool ProgramAvailable(const std::string& program);
// Whether program is an executable file in one of the folders of searchPath (colon-separated;
// an empty entry is the current folder).
bool ProgramInSearchPath(const std::string& program, const std::string& searchPath);

}  // namespace kalvo
