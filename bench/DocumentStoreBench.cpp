// The document store on SQLite (a database file) and PostgreSQL (when KALVO_PG_PORT names a
// server on 127.0.0.1, as scripts/pg-test-server.sh starts one): saving invoices of 10 lines, the
// header query of a period holding 100000 documents, and the product turnover report over
// 1000000 item rows. bench/store_cli_floor.sh does the same work with sqlite3 and psql.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "documents/DocumentValues.h"
#include "documents/store/DocumentQueries.h"
#include "documents/store/DocumentSaving.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/ReportAggregation.h"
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

constexpr int kSavedInvoices = 10000;
constexpr int kPeriodDocuments = 100000;
constexpr int kReportLines = 1000000;

std::string g_folder;

std::string PgAdmin(const std::string& db) {
  return "DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + Env("KALVO_PG_PORT") +
         ";Database=" + db + ";UID=postgres";
}

struct Engine {
  std::string name;
  bool postgres = false;
  std::string connect;     // for setting up, past the store
  std::string dataSource;  // as the profile names it
};

// A fresh database with the start data's document tables.
bool Prepare(const Engine& e) {
  std::vector<std::string> schema = Script("startdata/sql/dokumente.schema.sql");
  if (e.postgres) {
    if (!Exec(PgAdmin("postgres"), {"DROP DATABASE IF EXISTS kalvo_bench WITH (FORCE)",
                                    "CREATE DATABASE kalvo_bench ENCODING 'UTF8' TEMPLATE template0"}))
      return false;
    for (auto& s : Script("startdata/postgresql/dokumente.identity.sql")) schema.push_back(s);
  } else {
    std::filesystem::remove(g_folder + "bench.db");
  }
  if (!Exec(e.connect, schema)) return false;
  ResetAllGlobals();
  Config().ODBCPROTADRDSN = e.dataSource;
  Config().ODBCPROTPRDSN = e.dataSource;
  Config().ODBCPROTADRTOP = 0;
  Config().ODBCPROTPRTOP = 0;
  Stored().DisplayPeriodFrom = 20260101;
  Stored().DisplayPeriodTo = 20261231;
  DocValues().ItemRowLines = 3;
  return true;
}

// INSERT head + SELECT list over the numbers 1..n, in the engine's way of counting.
std::string OverSeries(const Engine& e, int n, const std::string& insert, const std::string& select) {
  if (e.postgres)
    return insert + " SELECT " + select + " FROM generate_series(1, " + std::to_string(n) + ") AS n(i)";
  return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(n) + ") " + insert + " SELECT " + select + " FROM n";
}

// 100000 invoices of 2026, and with lines ten item rows each over 500 products.
bool Fill(const Engine& e, bool lines) {
  std::vector<std::string> sql = {OverSeries(
      e, kPeriodDocuments,
      "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, NAME2, STRASSE, PLZ, ORT, LAND, "
      "KUNDENNR, EBETRAG, SEBETRAG, BEZAM, VERSAND, STORNO, AUSGABE, KOPIEVER, MAHNUNG)",
      "i, 0, 202600000 + i, 20260000 + (1 + i % 12) * 100 + 1 + i % 28, 'Kunde ' || (i % 997), "
      "'Firma', 'Hauptstraße 1', '1010', 'Wien', 43, i % 997, 100 + i % 50, 0, 0, 1, 0, 0, 0, 0")};
  if (lines)
    sql.push_back(OverSeries(
        e, kReportLines,
        "INSERT INTO protpr (ID, ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, MEINHEIT)",
        "i, 1 + (i - 1) / 10, 'P-' || (i % 500), 'Produkt ' || (i % 500), 1 + i % 5, 9.5 + i % 7, "
        "20, 'Stk'"));
  sql.push_back("ANALYZE");
  return Exec(e.connect, sql);
}

void SaveInvoices(benchmark::State& state, Engine e) {
  if (!Prepare(e)) {
    state.SkipWithError("database not reachable");
    return;
  }
  DocumentSaveContext context;
  context.ItemRowLines = 3;
  context.EditorDocumentDate = 20260314;
  std::vector<std::string> texts;
  for (int i = 1; i <= 10; ++i)
    texts.insert(texts.end(), {std::to_string(i) + " Stk", "P-" + std::to_string(i),
                               "Produkt " + std::to_string(i), "20", "9,50", "", ""});
  DocumentHeaderValues h;
  h.NAME1 = "Bäckerei Größwang";
  h.STRASSE = "Mühlgasse 3";
  h.PLZ = "1010";
  h.ORT = "Wien";
  h.LAND = 43;
  h.EBETRAG = 114.0;
  h.DOCDATUM = 20260314;
  int failed = 0;
  for (auto _ : state)
    if (SaveDocument(h, texts, context).id <= 0) ++failed;
  if (failed) state.SkipWithError("a save failed");
  state.SetItemsProcessed(state.iterations());
  state.counters["documents"] = double(state.iterations());
}

void QueryPeriod(benchmark::State& state, Engine e) {
  if (!Prepare(e) || !Fill(e, false)) {
    state.SkipWithError("database not reachable");
    return;
  }
  long rows = 0;
  for (auto _ : state) {
    DocumentStore& store = DocumentStoreDb();
    store.OpenHeaderDb();
    store.m_astrHeaderSelect = OverviewHeaderColumns();
    store.m_strHeaderWhere.clear();
    store.m_strHeaderOrder = "ID";
    rows += store.QueryHeaders(2 * kPeriodDocuments);
    store.CloseHeaderDb();
  }
  if (rows != long(state.iterations()) * kPeriodDocuments) state.SkipWithError("rows missing");
  state.SetItemsProcessed(rows);
}

void TopProducts(benchmark::State& state, Engine e) {
  if (!Prepare(e) || !Fill(e, true)) {
    state.SkipWithError("database not reachable");
    return;
  }
  int entries = 0;
  for (auto _ : state) {
    DocumentStore& store = DocumentStoreDb();
    store.Reset(kReportTopProducts);
    store.OpenLineDb();
    SetTopProductInputs(store, 20260100, 20270100, false);
    store.QueryLines();
    entries = store.FillTopProducts();
    store.CloseLineDb();
    store.Reset(kReportNone);
  }
  if (entries != kTopListSize) state.SkipWithError("report incomplete");
  state.SetItemsProcessed(int64_t(state.iterations()) * kReportLines);
}

void WriteIniFiles() {
  g_folder = bench::WriteOdbcIniFiles("kalvo-bench", "KalvoBenchPg", "kalvo_bench");
}

}  // namespace

int main(int argc, char** argv) {
  WriteIniFiles();
  std::vector<Engine> engines = {
      {"Sqlite", false, "DRIVER=SQLite3;Database=" + g_folder + "bench.db", "!" + g_folder + "bench.db"}};
  if (!Env("KALVO_PG_PORT").empty())
    engines.push_back({"Postgres", true, "DSN=KalvoBenchPg", "KalvoBenchPg"});
  for (const Engine& e : engines) {
    benchmark::RegisterBenchmark(("SaveInvoiceOf10Lines/" + e.name).c_str(), SaveInvoices, e)
        ->Iterations(kSavedInvoices)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("QueryPeriodOf100000Headers/" + e.name).c_str(), QueryPeriod, e)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("TopProductsOver1000000Lines/" + e.name).c_str(), TopProducts, e)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(g_folder);
  return 0;
}
