#include "documents/store/HeaderReader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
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

// PostgreSQL hands its driver the whole result before the first row. The first screenful is a
// statement of its own, read first; the whole list follows as one statement, in the same
// snapshot (a cursor would hand the rows over as they come, but the server takes a third longer
// to give all of them through one). False when the snapshot could not be taken: the caller
// reads the statement alone.
bool ReadFirstRowsApart(DataConnection& db, const HeaderReadJob& job, FetchedColumns& data,
                        RowWatch& watch, RowsFetched& fetched, std::string& error) {
  odbc::Connection* raw = db.Raw();
  if (raw == nullptr || !raw->SetAutoCommit(false)) return false;
  // The transaction's first statement; like the driver's own, no statement of the SQL log.
  if (!odbc::Statement(*raw).ExecDirect("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")) {
    raw->Rollback();
    raw->SetAutoCommit(true);
    return false;
  }
  // A link lost from here on fails the read: the snapshot went with it.
  db.MarkTransaction(true);
  auto read = [&](const SqlCommand& statement, int maxRows, const RowWatch& rowWatch) {
    std::unique_ptr<odbc::Statement> stmt = db.QueryLoggedBefore(statement);
    if (!stmt) {
      error = db.LastError();
      return false;
    }
    fetched = FetchRows(*stmt, data, maxRows, rowWatch);
    if (stmt->Failed()) error = stmt->LastError();
    return error.empty();
  };
  if (!read(job.firstStatement, job.firstRows, watch) || fetched.rows < job.firstRows) return true;
  for (odbc::TextColumn& column : data) column.clear();
  RowWatch going;
  going.keepGoing = watch.keepGoing;
  read(job.statement, job.maxRows, going);
  return true;
}

template <class SharedState>
HeaderReadResult Read(SharedState& s, DataConnection& db, HeaderReadJob& job,
                      unsigned long long serial) {
  HeaderReadResult out;
  out.serial = serial;
  auto current = [&] { return s.wanted.load() == serial; };
  if (!db.OpenConnectString(job.connectString, job.topForm)) {
    out.failed = true;
    out.error = db.LastError();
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
  RowsFetched fetched;
  std::string error;
  if (job.firstRows <= 0 || job.firstStatement.Empty() ||
      !ReadFirstRowsApart(db, job, data, watch, fetched, error)) {
    std::unique_ptr<odbc::Statement> stmt = db.QueryLoggedBefore(job.statement);
    if (!stmt) {
      out.failed = true;
      out.error = db.LastError();
      db.Close();
      return out;
    }
    fetched = FetchRows(*stmt, data, job.maxRows, watch);
    if (stmt->Failed()) error = stmt->LastError();
  }
  out.rows = fetched.rows;
  out.incomplete = fetched.incomplete;
  if (!error.empty()) {
    out.failed = true;
    out.error = error;
  }
  out.columns = std::move(data);
  // Closing ends the snapshot's transaction.
  db.Close();
  return out;
}

// The PostgreSQL driver holds a result as one small block a value and frees them all with its
// statement. The C library sorts freed small blocks into its free lists only at the next larger
// request of the thread's heap, a long list's all in one go (50 ms for 200000 rows): that
// happens here, once the rows are delivered, not at the start of the next read, where it would
// hold back the first rows.
void GatherFreedBlocks() {
  constexpr size_t kLargerRequest = 64 * 1024;  // above the small blocks, below a mapping of its own
  void* volatile block = std::malloc(kLargerRequest);
  std::free(block);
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
      GatherFreedBlocks();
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

HeaderReader::HeaderReader(std::function<void()> ready) : m_shared(std::make_shared<Shared>()) {
  m_shared->ready = std::move(ready);
  std::thread(Run<Shared>, m_shared).detach();
}

HeaderReader::~HeaderReader() {
  {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->ready = nullptr;
    m_shared->stop = true;
    m_shared->wanted = 0;
    m_shared->waiting.reset();
    m_shared->results.clear();
  }
  m_shared->changed.notify_all();
  // A read stops at its next step; one that hangs in the driver is left to end with the
  // program (the state it uses lives as long as the thread does).
  std::unique_lock<std::mutex> lock(m_shared->mutex);
  m_shared->changed.wait_for(lock, kStopWait, [&] { return m_shared->ended; });
}

unsigned long long HeaderReader::Start(HeaderReadJob job) {
  unsigned long long serial = 0;
  {
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    serial = ++m_shared->newest;
    m_shared->wanted = serial;
    m_shared->waiting = std::move(job);
    m_shared->results.clear();
  }
  m_shared->changed.notify_all();
  return serial;
}

void HeaderReader::Cancel() {
  std::lock_guard<std::mutex> lock(m_shared->mutex);
  m_shared->wanted = 0;
  m_shared->waiting.reset();
  m_shared->results.clear();
}

std::vector<HeaderReadResult> HeaderReader::Take() {
  std::lock_guard<std::mutex> lock(m_shared->mutex);
  std::vector<HeaderReadResult> out = std::move(m_shared->results);
  m_shared->results.clear();
  return out;
}

bool HeaderReader::WaitIdle(std::chrono::milliseconds most) {
  std::unique_lock<std::mutex> lock(m_shared->mutex);
  return m_shared->changed.wait_for(lock, most, [&] {
    return m_shared->ended || (!m_shared->running && !m_shared->waiting.has_value());
  });
}

bool HeaderReader::Busy() const {
  std::lock_guard<std::mutex> lock(m_shared->mutex);
  return m_shared->running || m_shared->waiting.has_value();
}

}  // namespace kalvo
