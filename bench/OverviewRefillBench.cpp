// The document overview refilled with MAXDOKUSANZEIGEN (20000) documents of one period, in the
// main dialog offscreen, from SQLite (a database file) and PostgreSQL (when KALVO_PG_PORT names
// a server on 127.0.0.1, as scripts/pg-test-server.sh starts one): the header query, the rows
// and their texts, the sums and the summary line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/OverviewList.h"
#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "bench/support/BenchSql.h"
#include "data/odbc/Odbc.h"

using namespace kalvo;
using kalvo::bench::Env;
using kalvo::bench::Exec;
using kalvo::bench::Script;


namespace {

constexpr int kDocuments = 20000;

std::string g_folder;

struct Engine {
  std::string name;
  bool postgres = false;
  std::string connect;
  std::string dataSource;
};

// A fresh database holding 20000 documents of 2026: invoices open, paid and cancelled, offers,
// letters and receipts.
bool Prepare(const Engine& e) {
  std::vector<std::string> sql = Script("startdata/sql/dokumente.schema.sql");
  if (e.postgres) {
    std::string admin = "DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=" +
                        Env("KALVO_PG_PORT") + ";Database=postgres;UID=postgres";
    if (!Exec(admin, {"DROP DATABASE IF EXISTS kalvo_overview_bench WITH (FORCE)",
                      "CREATE DATABASE kalvo_overview_bench ENCODING 'UTF8' TEMPLATE template0"}))
      return false;
    for (auto& s : Script("startdata/postgresql/dokumente.identity.sql")) sql.push_back(s);
  } else {
    std::filesystem::remove(g_folder + "overview.db");
  }
  const std::string insert =
      "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, DOCZEIT, NAME1, NAME2, NAME3, STRASSE, "
      "PLZ, ORT, LAND, KUNDENNR, EBETRAG, SEBETRAG, BEZAM, BEZAHLTU, VERSAND, STORNO, AUSGABE, "
      "KOPIEVER, MAHNUNG, AMERKUNG, REFERENZ, ZEICHEN1, HANDY, EMAIL)";
  const std::string select =
      "i, CASE WHEN i % 10 < 6 THEN 0 WHEN i % 10 = 6 THEN 6 WHEN i % 10 = 7 THEN 8 "
      "WHEN i % 10 = 8 THEN 13 ELSE 7 END, 202600000 + i, "
      "20260000 + (1 + i % 12) * 100 + 1 + i % 28, 101500, 'Kunde ' || (i % 997), 'Firma', "
      "'z. Hd. Frau Berger', 'Hauptstraße 1', '1010', 'Wien', 43, i % 997, 100 + i % 50, 0, "
      "CASE WHEN i % 3 = 0 THEN 20260301 ELSE 0 END, i % 4, i % 4, CASE WHEN i % 50 = 0 THEN 1 "
      "ELSE 0 END, i % 2, 0, 0, 'Lieferung', 'B-' || i, '20.00', '+43 664 1234567', "
      "'kunde@example.at'";
  sql.push_back(e.postgres ? insert + " SELECT " + select + " FROM generate_series(1, " +
                                 std::to_string(kDocuments) + ") AS n(i)"
                           : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                 std::to_string(kDocuments) + ") " + insert + " SELECT " + select +
                                 " FROM n");
  sql.push_back("ANALYZE");
  if (!Exec(e.connect, sql)) return false;
  ResetAllGlobals();
  Config().ODBCPROTADRDSN = e.dataSource;
  Config().ODBCPROTPRDSN = e.dataSource;
  Config().ODBCPROTADRTOP = 0;
  Config().ODBCPROTPRTOP = 0;
  Config().MAXDOKUSANZEIGEN = kDocuments;
  Stored().DisplayPeriodFrom = 20260101;
  Stored().DisplayPeriodTo = 20261231;
  return true;
}

void Refill(benchmark::State& state, Engine e) {
  if (!Prepare(e)) {
    state.SkipWithError("database not reachable");
    return;
  }
  CKentoDlg dlg;
  int rows = 0;
  for (auto _ : state) {
    RefillOverview(dlg);
    rows = dlg.Overview()->topLevelItemCount();
  }
  if (rows != kDocuments) state.SkipWithError("rows missing");
  state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}

void WriteIniFiles() {
  g_folder = bench::WriteOdbcIniFiles("kalvo-overview-bench", "KalvoOverviewBenchPg", "kalvo_overview_bench");
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  WriteIniFiles();
  std::vector<Engine> engines = {{"Sqlite", false, "DRIVER=SQLite3;Database=" + g_folder + "overview.db",
                                  "!" + g_folder + "overview.db"}};
  if (!Env("KALVO_PG_PORT").empty())
    engines.push_back({"Postgres", true, "DSN=KalvoOverviewBenchPg", "KalvoOverviewBenchPg"});
  for (const Engine& e : engines)
    benchmark::RegisterBenchmark(("RefillOverviewWith20000Documents/" + e.name).c_str(), Refill, e)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(g_folder);
  return 0;
}
