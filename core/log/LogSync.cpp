#include "core/log/LogSync.h"

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kalvo {
namespace {

class Syncer {
 public:
  ~Syncer() {
    Detach();
    {
      std::lock_guard<std::mutex> lock(state_);
      stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  void Attach(int fd) {
    Detach();
    std::lock_guard<std::mutex> file(file_);
    fd_ = ::dup(fd);
    signalFd_ = fd_;
  }

  void Detach() {
    std::lock_guard<std::mutex> file(file_);
    SyncLocked();
    signalFd_ = -1;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  void Schedule() {
    {
      std::lock_guard<std::mutex> lock(state_);
      if (pending_) return;
      pending_ = true;
      due_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLogSyncDelayMs);
      if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
  }

  void SyncNow() {
    std::lock_guard<std::mutex> file(file_);
    SyncLocked();
  }

  void FromSignal() const {
    int fd = signalFd_.load();
    if (fd >= 0) ::fdatasync(fd);
  }

 private:
  // Under file_: the pending mark is taken together with the flush that covers it, so a caller
  // of SyncNow never returns while a flush it relies on is still running.
  void SyncLocked() {
    bool pending;
    {
      std::lock_guard<std::mutex> lock(state_);
      pending = pending_;
      pending_ = false;
    }
    if (pending && fd_ >= 0) ::fdatasync(fd_);
  }

  void Run() {
    std::unique_lock<std::mutex> lock(state_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_ || stop_; });
      if (stop_) return;
      wake_.wait_until(lock, due_, [this] { return stop_; });
      if (stop_) return;
      lock.unlock();
      SyncNow();
      lock.lock();
    }
  }

  std::mutex file_;   // the descriptor and the flush
  std::mutex state_;  // pending_, due_, stop_
  std::condition_variable wake_;
  int fd_ = -1;
  std::atomic<int> signalFd_{-1};
  bool pending_ = false;
  bool stop_ = false;
  std::chrono::steady_clock::time_point due_;
  std::thread worker_;
};

Syncer& TheSyncer() {
  static Syncer syncer;
  return syncer;
}

}  // namespace

void AttachLogSync(int fd) { TheSyncer().Attach(fd); }
void DetachLogSync() { TheSyncer().Detach(); }
void ScheduleLogSync() { TheSyncer().Schedule(); }
void SyncLogNow() { TheSyncer().SyncNow(); }
void SyncLogFromSignal() { TheSyncer().FromSignal(); }

}  // namespace kalvo
