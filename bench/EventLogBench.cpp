// Appending to the event log beside its floor in the same run: entries through WriteLogEntry
// and bursts through the queue, against plain C doing the same file work (the lock, the record
// with its stamp, the header's count, one sync per batch as the log batches them), and against
// bare table appends with one flush at the end. Counts: KALVO_BENCH_ENTRIES (20000 a round),
// KALVO_BENCH_ROUNDS (5).
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/support/SideBySide.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/dbase/DbfTable.h"
#include "core/log/EventLog.h"
#include "core/log/LogQueue.h"
#include "core/log/LogSync.h"
#include "platform/Cp1252.h"

namespace {

using kalvo::bench::Now;

const int kEntries = kalvo::bench::EnvCount("KALVO_BENCH_ENTRIES", 20000);
const int kRounds = kalvo::bench::EnvCount("KALVO_BENCH_ROUNDS", 5);

class DataFolderInTemp {
 public:
  DataFolderInTemp() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kalvo-bench-XXXXXX").string();
    path_ = std::string(::mkdtemp(tmpl.data())) + "/";
    kalvo::ResetAllGlobals();
    kalvo::Paths().dataFolder = path_;
    kalvo::ChangeToDataFolder();
    kalvo::Paths().workstationId = "bench.xx";
    kalvo::Paths().currentConfigPath = "standard.cfg";
  }
  ~DataFolderInTemp() {
    kalvo::ResetAllGlobals();
    std::filesystem::remove_all(path_);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

const std::string kText = "Rechnung an 'Jörg Größinger' wurde gespeichert";

// us per entry, the log closed (and so on the disk) at the end.
double WriteEntries() {
  DataFolderInTemp folder;
  kalvo::StartEventLog(kalvo::TellByMessageBox());
  const double start = Now();
  for (int n = 1; n <= kEntries; ++n) kalvo::WriteLogEntry(n, kText);
  kalvo::CloseLogTable();
  return (Now() - start) * 1e6 / kEntries;
}

double QueueAndDrain() {
  DataFolderInTemp folder;
  kalvo::StartEventLog(kalvo::TellByMessageBox());
  const double start = Now();
  for (int n = 1; n <= kEntries; ++n) {
    kalvo::QueueLogEntry(22222222, kText + " " + std::to_string(n));
    if (kalvo::QueuedLogEntryCount() == kalvo::kLogQueueCapacity) kalvo::DrainLogQueue();
  }
  kalvo::FlushLogQueue();
  return (Now() - start) * 1e6 / kEntries;
}

// The event log's fields, as the table the program writes has them.
std::vector<kalvo::DbfField> LogFields() {
  return {{"ID", 'N', 10, 0},    {"CLIENT", 'C', 10, 0}, {"CONFIG", 'C', 25, 0},
          {"DOCNR", 'N', 10, 0}, {"TEXT", 'C', 80, 0},   {"DATETIME", 'C', 19, 0}};
}

// The table alone, one flush at the end.
double TableAppendOneFlush() {
  DataFolderInTemp folder;
  kalvo::DbfTable t;
  if (!t.Create(folder.Path() + "bench.xxd", LogFields())) return -1;
  t.SetRecordNumberField(0);
  const double start = Now();
  for (int n = 0; n < kEntries; ++n) {
    t.AppendStart();
    t.Assign(4, kText);
    if (t.Append() != kalvo::kDbfOk) return -1;
  }
  if (t.Flush() != kalvo::kDbfOk) return -1;
  t.Close();
  return (Now() - start) * 1e6 / kEntries;
}

bool LockWhole(int fd, short type) {
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLKW, &fl) == 0;
}

// The same entries into the same table file in plain C: per entry the lock, the record with its
// number, workstation, profile, text and stamp, the header's count and date, the unlock; a sync
// once the batch is kLogSyncDelayMs old and at the end, then the file closed.
double PlainCEntries() {
  DataFolderInTemp folder;
  const std::string path = folder.Path() + "bench.xxd";
  {
    kalvo::DbfTable t;
    if (!t.Create(path, LogFields())) return -1;
  }
  const std::string text = kalvo::Utf8ToCp1252(kText);
  constexpr long kHeader = 32 + 6 * 32 + 1, kRecord = 1 + 10 + 10 + 25 + 10 + 80 + 19;
  const double start = Now();
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return -1;
  char record[kRecord + 2];
  unsigned int count = 0;
  double batchStart = -1;
  for (int n = 1; n <= kEntries; ++n) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    struct tm tm;
    localtime_r(&ts.tv_sec, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M:%S", &tm);
    if (!LockWhole(fd, F_WRLCK)) return -1;
    ++count;
    std::snprintf(record, sizeof record, " %10u%-10.10s%-25.25s%10d%-80.80s%-19.19s", count,
                  "bench.xx", "standard.cfg", n, text.c_str(), stamp);
    record[kRecord] = 0x1A;
    unsigned char head[7] = {uint8_t(tm.tm_year), uint8_t(tm.tm_mon + 1), uint8_t(tm.tm_mday),
                             uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16),
                             uint8_t(count >> 24)};
    const bool ok = ::pwrite(fd, record, kRecord + 1, kHeader + long(count - 1) * kRecord) ==
                        kRecord + 1 &&
                    ::pwrite(fd, head, sizeof head, 1) == sizeof head;
    LockWhole(fd, F_UNLCK);
    if (!ok) return -1;
    const double now = Now();
    if (batchStart < 0) batchStart = now;
    if ((now - batchStart) * 1000 >= kalvo::kLogSyncDelayMs) {
      ::fdatasync(fd);
      batchStart = -1;
    }
  }
  ::fdatasync(fd);
  ::close(fd);
  return (Now() - start) * 1e6 / kEntries;
}

}  // namespace

int main() {
  kalvo::bench::CompareSideBySide("event log entry", "plain C, same file work", "us", kRounds,
                                  WriteEntries, PlainCEntries);
  auto a = kalvo::bench::CompareSideBySide("event log entry", "table appends, one flush", "us",
                                           kRounds, WriteEntries, TableAppendOneFlush);
  std::printf("  %.0f entries/s\n", a.ours > 0 ? 1e6 / a.ours : 0.0);
  auto b = kalvo::bench::CompareSideBySide("queued burst, drained per 1000", "table appends, one flush",
                                           "us", kRounds, QueueAndDrain, TableAppendOneFlush);
  std::printf("  %.0f entries/s\n", b.ours > 0 ? 1e6 / b.ours : 0.0);
  return 0;
}
