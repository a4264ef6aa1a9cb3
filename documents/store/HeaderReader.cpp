#include "documents/store/HeaderReader.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "data/DataConnection.h"
#include "data/KeptConnections.h"
#include "documents/store/DocumentQueries.h"

namespace kalvo {

struct HeaderReader::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::function<void()> ready;  // emptied when the owner goes
  std::optional<HeaderReadJob> waiting;
  unsigned long long newest = 0;  // serial of the newest start
  // The serial a running read must still be to go on; 0 once it is dropped.
  std::atomic<unsigned long long> wanted{0};
  bool running = false;
  bool stop = false;
  bool ended = false;
  std::vector<HeaderReadResult> results;
};

namespace {

// Under the lock: a result of the newest read is kept and its owner told.
template <class SharedState>
void Deliver(SharedState& s, HeaderReadResult result) {
  std::lock_guard<std::mutex> lock(s.mutex);
  if (result.serial != s.wanted.load() || s.stop) return;
  s.results.push_back(std::move(result));
  if (s.ready) s.ready();
}

template <class SharedState>
HeaderReadResult Read(SharedState& s, DataConnection& db, HeaderReadJob& job,
                      unsigned long long serial) {
  HeaderReadResult out;
  out.serial = serial;
  auto current = [&] { return s.wanted.load() == serial; };
  if (!db.OpenConnectString(job.connectString, job.topForm, false)) {
    out.failed = true;
    out.error = db.LastError();
    return out;
  }
  std::unique_ptr<odbc::Statement> stmt = db.QueryLoggedBefore(job.statement);
  if (!stmt) {
    out.failed = true;
    out.error = db.LastError();
    db.Close();
    return out;
  }
  FetchedColumns data = std::move(job.room);
  for (odbc::TextColumn& column : data) column.clear();
  data.resize(size_t(job.columns));
  RowWatch watch;
  watch.firstRows = job.firstRows;
  if (job.firstRows > 0) {
    watch.firstRowsRead = [&](const FetchedColumns& columns, int rows) {
      // Fewer came than a screenful: the whole read follows at once.
      if (rows < job.firstRows || !current()) return;
      HeaderReadResult first;
      first.serial = serial;
      first.first = true;
      first.rows = rows;
      first.columns = columns;
      Deliver(s, std::move(first));
    };
  }
  watch.keepGoing = [&](int) { return current(); };
  const RowsFetched fetched = FetchRows(*stmt, data, job.maxRows, watch);
  out.rows = fetched.rows;
  out.incomplete = fetched.incomplete;
  if (stmt->Failed()) {
    out.failed = true;
    out.error = stmt->LastError();
  }
  out.columns = std::move(data);
  stmt.reset();
  db.Close();
  return out;
}

template <class SharedState>
void Run(std::shared_ptr<SharedState> s) {
  {
    DataConnection db;
    for (;;) {
      HeaderReadJob job;
      unsigned long long serial = 0;
      {
        std::unique_lock<std::mutex> lock(s->mutex);
        s->changed.wait(lock, [&] { return s->stop || s->waiting.has_value(); });
        if (s->stop) break;
        job = std::move(*s->waiting);
        s->waiting.reset();
        serial = s->newest;
        s->running = true;
      }
      HeaderReadResult result = Read(*s, db, job, serial);
      Deliver(*s, std::move(result));
      {
        std::lock_guard<std::mutex> lock(s->mutex);
        s->running = false;
      }
      s->changed.notify_all();
    }
  }
  // This thread's connections end with it.
  DropKeptConnections();
  {
    std::lock_guard<std::mutex> lock(s->mutex);
    s->running = false;
    s->ended = true;
  }
  s->changed.notify_all();
}

}  // namespace

HeaderReader::HeaderReader(std::function<void()> ready) : shared_(std::make_shared<Shared>()) {
  shared_->ready = std::move(ready);
  std::thread(Run<Shared>, shared_).detach();
}

HeaderReader::~HeaderReader() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->ready = nullptr;
    shared_->stop = true;
    shared_->wanted = 0;
    shared_->waiting.reset();
    shared_->results.clear();
  }
  shared_->changed.notify_all();
  // A read stops at its next step; one that hangs in the driver is left to end with the
  // program (the state it uses lives as long as the thread does).
  std::unique_lock<std::mutex> lock(shared_->mutex);
  shared_->changed.wait_for(lock, kStopWait, [&] { return shared_->ended; });
}

unsigned long long HeaderReader::Start(HeaderReadJob job) {
  unsigned long long serial = 0;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    serial = ++shared_->newest;
    shared_->wanted = serial;
    shared_->waiting = std::move(job);
    shared_->results.clear();
  }
  shared_->changed.notify_all();
  return serial;
}

void HeaderReader::Cancel() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->wanted = 0;
  shared_->waiting.reset();
  shared_->results.clear();
}

std::vector<HeaderReadResult> HeaderReader::Take() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  std::vector<HeaderReadResult> out = std::move(shared_->results);
  shared_->results.clear();
  return out;
}

bool HeaderReader::WaitIdle(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> lock(shared_->mutex);
  return shared_->changed.wait_for(lock, most, [&] {
    return shared_->ended || (!shared_->running && !shared_->waiting.has_value());
  });
}

bool HeaderReader::Busy() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->running || shared_->waiting.has_value();
}

}  // namespace kalvo
