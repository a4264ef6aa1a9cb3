#pragma once
// The test scheduler is one for the whole suite, and its tests count jobs on queues, take queues
// out of service and pick the next printed file: a test beside them on the same queue would
// change what they see. Each such test holds this lock while it talks to the scheduler.
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace kalvo::test {

class CupsSchedulerLock {
 public:
  // Waits for the tests before it; false in held() when none would let go within the bound.
  explicit CupsSchedulerLock(std::chrono::seconds bound = std::chrono::seconds(240)) {
    const char* dir = std::getenv("KALVO_CUPS_DIR");
    if (!dir || !*dir) return;
    fd_ = ::open((std::string(dir) + "/tests.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    const auto end = std::chrono::steady_clock::now() + bound;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (std::chrono::steady_clock::now() > end) {
        ::close(fd_);
        fd_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    held_ = true;
  }
  ~CupsSchedulerLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
  }
  CupsSchedulerLock(const CupsSchedulerLock&) = delete;
  CupsSchedulerLock& operator=(const CupsSchedulerLock&) = delete;
  bool held() const { return held_; }

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace kalvo::test
