// Loading a profile that sets every key (240 key lines) from a real file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/ConfigKeyTable.h"
#include "core/config/ProfileLoading.h"

namespace {

// Picks a value by name first and by form only when no name matches, so a key such as RECHTABELLE
// gets its column list whatever its form.
std::string ValueFor(const kalvo::ConfigKey& key) {
  std::string name(key.name);
  if (name == "ENDEDATEI" || name == "SCHLUSSDATEI") return "text.txt,left,10";
  if (name.find("TEXTEXTRADATEI") != std::string::npos) return "100,200,right,9,0,text.txt";
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  if (name.rfind("MAHNUNG", 0) == 0) return "14,5.50,text.txt";
  if (name == "PDFSICHERUNGSPFAD") return "sich";
  if (name == "RECHTABELLE") return "1000,Menge,160,Nr,160,Bezeichnung,850,MWSt,160,Preis,160,Gesamt,160";
  switch (key.form) {
    case kalvo::ConfigForm::Integer:
    case kalvo::ConfigForm::Position:
    case kalvo::ConfigForm::IntegerByDecimal:
    case kalvo::ConfigForm::InvertedFlag: return "1";
    case kalvo::ConfigForm::Decimal: return "1.5";
    case kalvo::ConfigForm::List: return "100,200,center,12,0,Text eines Elements";
    case kalvo::ConfigForm::FileText: return "logo.bmp";
    // The escape is the single Latin-1 byte for ü; it ends before the r, which is no hex digit.
    default: return "Wert f\xFCr " + name;
  }
}

void BM_LoadProfile240Keys(benchmark::State& state) {
  std::string dir = std::filesystem::temp_directory_path() / "kalvo-bench-XXXXXX";
  // mkdtemp replaces the six X in the string's own buffer, so dir then holds the real folder name.
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temp folder");
    return;
  }
  dir += "/";
  kalvo::Paths().dataFolder = dir;
  kalvo::SetPrompter(std::make_shared<kalvo::ScriptedPrompter>());
  // The temporary stream closes at the end of this statement, so the text file is complete before
  // any load.
  std::ofstream(dir + "text.txt", std::ios::binary) << "Erste Zeile\r\nZweite Zeile\r\n";
  std::ofstream profile(dir + "bench.cfg", std::ios::binary);
  int lines = 0;
  for (const kalvo::ConfigKey& key : kalvo::ConfigKeyTable()) {
    profile << key.name << "=" << ValueFor(key) << "\r\n";
    ++lines;
  }
  for (const char* extra : {"ODBCNAME2=ABTEILUNG", "ODBCAUTO=NR", "ODBCPRAUTO=ARTNR",
                            "ODBCAUSWAHLPOS=2,3", "ODBCPRAUSWAHLPOS=1"}) {
    profile << extra << "\r\n";
    ++lines;
  }
  // The stream lives until the function returns, so without this close the loads could read a file
  // still partly buffered.
  profile.close();
  const std::string path = dir + "bench.cfg";
  // Only the loads are timed; the folder and files are made once before the loop.
  for (auto _ : state) benchmark::DoNotOptimize(kalvo::LoadConfiguration(path, {}));
  state.counters["key_lines"] = lines;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadProfile240Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
