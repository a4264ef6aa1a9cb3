// Appending to the event log: 100000 entries through WriteLogEntry (each one flushed to the disk,
// as the program writes them), through the queue, and as bare table appends with one flush.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/dbase/DbfTable.h"
#include "core/log/EventLog.h"
#include "core/log/LogQueue.h"

namespace {

constexpr int kEntries = 100000;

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

void BM_WriteLogEntry(benchmark::State& state) {
  DataFolderInTemp folder;
  kalvo::StartEventLog();
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(kalvo::WriteLogEntry(++n, kText));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteLogEntry)->Iterations(kEntries)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_QueueAndDrain(benchmark::State& state) {
  DataFolderInTemp folder;
  kalvo::StartEventLog();
  int n = 0;
  for (auto _ : state) {
    kalvo::QueueLogEntry(22222222, kText + " " + std::to_string(++n));
    if (kalvo::QueuedLogEntryCount() == kalvo::kLogQueueCapacity) kalvo::DrainLogQueue();
  }
  kalvo::DrainLogQueue();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueueAndDrain)->Iterations(kEntries)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The table alone, one flush at the end: what the per-entry flush costs.
void BM_TableAppendOneFlush(benchmark::State& state) {
  DataFolderInTemp folder;
  kalvo::DbfTable t;
  t.Create(folder.Path() + "bench.xxd", {{"ID", 'N', 10, 0},
                                         {"CLIENT", 'C', 10, 0},
                                         {"CONFIG", 'C', 25, 0},
                                         {"DOCNR", 'N', 10, 0},
                                         {"TEXT", 'C', 80, 0},
                                         {"DATETIME", 'C', 19, 0}});
  t.SetRecordNumberField(0);
  for (auto _ : state) {
    t.AppendStart();
    t.Assign(4, kText);
    benchmark::DoNotOptimize(t.Append());
  }
  t.Flush();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableAppendOneFlush)
    ->Iterations(kEntries)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
