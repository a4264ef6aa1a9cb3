/*
 * Batches the flushes of the log file through one background thread. An append marks the state as
 * pending and sets a due time; the worker sleeps until then and flushes once for the whole batch.
 * The file is held as a duplicated descriptor from Attach to Detach. Where both mutexes are
 * needed, m_file is taken before m_state.
 */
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
      std::lock_guard<std::mutex> lock(m_state);
      m_stop = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
  }

  void Attach(int fd) {
    // Detach locks m_file itself, so it has to run before the lock below.
    Detach();
    std::lock_guard<std::mutex> file(m_file);
    m_fd = ::dup(fd);
    m_signalFd = m_fd;
  }

  void Detach() {
    std::lock_guard<std::mutex> file(m_file);
    SyncLocked();
    // Withdrawn before the close, so a signal arriving later does not flush a closed descriptor.
    m_signalFd = -1;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

  void Schedule() {
    {
      std::lock_guard<std::mutex> lock(m_state);
      // The first entry of a batch sets the due time: one at 0 ms is due at 50 ms, and one at 30
      // ms joins it.
      if (m_pending) return;
      m_pending = true;
      m_due = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLogSyncDelayMs);
      if (!m_worker.joinable()) m_worker = std::thread([this] { Run(); });
    }
    m_wake.notify_all();
  }

  void SyncNow() {
    std::lock_guard<std::mutex> file(m_file);
    SyncLocked();
  }

  void FromSignal() const {
    // Read without a lock, because the interrupted thread may be holding m_file.
    int fd = m_signalFd.load();
    if (fd >= 0) ::fdatasync(fd);
  }

 private:
  // Under m_file: the pending mark is taken together with the flush that covers it, so a caller
  // of SyncNow never returns while a flush it relies on is still running.
  void SyncLocked() {
    bool pending;
    {
      std::lock_guard<std::mutex> lock(m_state);
      pending = m_pending;
      // Cleared before the flush, so an append during it is marked again and gets a later flush.
      m_pending = false;
    }
    if (pending && m_fd >= 0) ::fdatasync(m_fd);
  }

  void Run() {
    std::unique_lock<std::mutex> lock(m_state);
    for (;;) {
      m_wake.wait(lock, [this] { return m_pending || m_stop; });
      if (m_stop) return;
      m_wake.wait_until(lock, m_due, [this] { return m_stop; });
      if (m_stop) return;
      // SyncNow takes m_file and then m_state; holding m_state here would deadlock.
      lock.unlock();
      SyncNow();
      lock.lock();
    }
  }

  std::mutex m_file;   // the descriptor and the flush
  std::mutex m_state;  // m_pending, m_due, m_stop
  std::condition_variable m_wake;
  int m_fd = -1;
  std::atomic<int> m_signalFd{-1};
  bool m_pending = false;
  bool m_stop = false;
  std::chrono::steady_clock::time_point m_due;
  std::thread m_worker;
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
