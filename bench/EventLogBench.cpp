// Appending to the event log beside its floor in the same run: entries through WriteLogEntry
// and bursts through the queue, against bare table appends with one flush at the end. Counts:
// KALVO_BENCH_ENTRIES (20000 a round), KALVO_BENCH_ROUNDS (5).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/support/SideBySide.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/dbase/DbfTable.h"
#include "core/log/EventLog.h"
#include "core/log/LogQueue.h"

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
    kalvo::Paths().DataFolder = path_;
    kalvo::ChangeToDataFolder();
    kalvo::Paths().WorkstationId = "bench.xx";
    kalvo::Paths().CurrentConfigPath = "standard.cfg";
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
  kalvo::StartEventLog();
  const double start = Now();
  for (int n = 1; n <= kEntries; ++n) kalvo::WriteLogEntry(n, kText);
  kalvo::CloseLogTable();
  return (Now() - start) * 1e6 / kEntries;
}

double QueueAndDrain() {
  DataFolderInTemp folder;
  kalvo::StartEventLog();
  const double start = Now();
  for (int n = 1; n <= kEntries; ++n) {
    kalvo::QueueLogEntry(22222222, kText + " " + std::to_string(n));
    if (kalvo::QueuedLogEntryCount() == kalvo::kLogQueueCapacity) kalvo::DrainLogQueue();
  }
  kalvo::FlushLogQueue();
  return (Now() - start) * 1e6 / kEntries;
}

// The table alone, one flush at the end.
double TableAppendOneFlush() {
  DataFolderInTemp folder;
  kalvo::DbfTable t;
  t.Create(folder.Path() + "bench.xxd", {{"ID", 'N', 10, 0},
                                         {"CLIENT", 'C', 10, 0},
                                         {"CONFIG", 'C', 25, 0},
                                         {"DOCNR", 'N', 10, 0},
                                         {"TEXT", 'C', 80, 0},
                                         {"DATETIME", 'C', 19, 0}});
  t.SetRecordNumberField(0);
  const double start = Now();
  for (int n = 0; n < kEntries; ++n) {
    t.AppendStart();
    t.Assign(4, kText);
    t.Append();
  }
  t.Flush();
  t.Close();
  return (Now() - start) * 1e6 / kEntries;
}

}  // namespace

int main() {
  auto a = kalvo::bench::CompareSideBySide("event log entry", "table appends, one flush", "us",
                                           kRounds, WriteEntries, TableAppendOneFlush);
  std::printf("  %.0f entries/s\n", a.ours > 0 ? 1e6 / a.ours : 0.0);
  auto b = kalvo::bench::CompareSideBySide("queued burst, drained per 1000", "table appends, one flush",
                                           "us", kRounds, QueueAndDrain, TableAppendOneFlush);
  std::printf("  %.0f entries/s\n", b.ours > 0 ? 1e6 / b.ours : 0.0);
  return 0;
}
