// The reports over a large store on SQLite (a database file) and PostgreSQL (when KALVO_PG_PORT
// names a server on 127.0.0.1, as scripts/pg-test-server.sh starts one): the turnover chart (two
// years of invoices read and summed by month, the PDF written) and the top products (the item
// rows grouped, the PDF written). The store holds KALVO_BENCH_REPORT_LINES item rows, ten per
// invoice (100000 by default, so a run takes well under a minute; 1000000 for the full size),
// the invoices spread over the chart's two years.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>
#include <filesystem>

#include "bench/support/BenchSql.h"
#include "core/Globals.h"
#include "core/ProgramServices.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "documents/DocumentValues.h"
#include "documents/store/DocumentStoreDb.h"
#include "documents/store/ReportAggregation.h"
#include "printing/PdfComponent.h"
#include "printing/reports/ReportPdf.h"

using namespace kalvo;
using kalvo::bench::Env;
using kalvo::bench::Exec;
using kalvo::bench::Script;

namespace {

constexpr int kLinesPerInvoice = 10;
// The chart from January 2026, compared with 2025.
constexpr int kStart = 20260100;

int g_lines = 100000;
std::string g_folder;

struct Engine {
  std::string name;
  bool postgres = false;
  std::string connect;     // for setting up, past the store
  std::string dataSource;  // as the profile names it
};

// A fresh database: invoices of 2025 and 2026 on every day of the month up to the 28th, ten
// item rows each over 500 products; every tenth invoice cancelled.
bool Prepare(const Engine& e) {
  std::vector<std::string> sql = Script("startdata/sql/dokumente.schema.sql");
  if (e.postgres) {
    if (!Exec(bench::PgAdminConnect("postgres"),
              {"DROP DATABASE IF EXISTS kalvo_bench_report WITH (FORCE)",
               "CREATE DATABASE kalvo_bench_report ENCODING 'UTF8' TEMPLATE template0"}))
      return false;
    for (auto& s : Script("startdata/postgresql/dokumente.identity.sql")) sql.push_back(s);
  } else {
    std::filesystem::remove(g_folder + "report.db");
  }
  const int invoices = g_lines / kLinesPerInvoice;
  sql.push_back(bench::OverSeries(
      e.postgres, invoices,
      "INSERT INTO protadr (ID, DOCTYPE, DOCNR, DOCDATUM, NAME1, PLZ, ORT, LAND, KUNDENNR, "
      "EBETRAG, "
      "SEBETRAG, BEZAM, VERSAND, STORNO, AUSGABE, KOPIEVER, MAHNUNG)",
      "i, 0, 202000000 + i, (2025 + i % 2) * 10000 + (1 + i % 12) * 100 + 1 + i % 28, "
      "'Kunde ' || (i % 997), '1010', 'Wien', 43, i % 997, 100 + i % 50, 0, 0, 1, "
      "CASE WHEN i % 10 = 0 THEN 1 ELSE 0 END, 0, 0, 0"));
  sql.push_back(bench::OverSeries(
      e.postgres, g_lines,
      "INSERT INTO protpr (ID, ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, MEINHEIT)",
      "i, 1 + (i - 1) / 10, 'P-' || (i % 500), 'Produkt ' || (i % 500), 1 + i % 5, 9.5 + i % 7, "
      "20, 'Stk'"));
  sql.push_back("ANALYZE");
  if (!Exec(e.connect, sql)) return false;
  ResetAllGlobals();
  // The files are not shown.
  static struct : ProgramServices {
    void ShowPdf(const std::string&) override {}
  } unshown;
  static ServicesScope installed(unshown);
  Config().ODBCPROTADRDSN = e.dataSource;
  Config().ODBCPROTPRDSN = e.dataSource;
  Config().ODBCPROTADRTOP = 0;
  Config().ODBCPROTPRTOP = 0;
  Config().MAXDOKUSANZEIGEN = invoices;
  DocValues().itemRowLines = 3;
  return true;
}

// One year of the chart as the report reads it.
MonthlyTotals ReadYear(int from) {
  Stored().displayPeriodFrom = from;
  Stored().displayPeriodTo = from + 10000;
  // A failed read shows in the rows counted.
  return QueryMonthlyTotals(DocumentStoreDb()).figures;
}

void Turnover(benchmark::State& state, Engine e) {
  if (!Prepare(e)) {
    state.SkipWithError("database not reachable");
    return;
  }
  PdfComponent pdf;
  long rows = 0;
  bool written = true;
  for (auto _ : state) {
    const MonthlyTotals current = ReadYear(kStart);
    const MonthlyTotals previous = ReadYear(kStart - 10000);
    rows += current.rows + previous.rows;
    TurnoverFigures f;
    f.title = "Umsatzentwicklung";
    f.labels = MonthLabels(kStart);
    f.current = current.amounts;
    f.previous = previous.amounts;
    f.startMonth = 1;
    written = ReportTurnover(pdf, g_folder + "Umsatzentwicklung.pdf", f).result ==
                  ReportResult::Written &&
              written;
  }
  if (!written || rows != long(state.iterations()) * (g_lines / kLinesPerInvoice))
    state.SkipWithError("report incomplete");
  state.SetItemsProcessed(rows);
  state.counters["invoices"] = double(g_lines / kLinesPerInvoice);
}

void TopProducts(benchmark::State& state, Engine e) {
  if (!Prepare(e)) {
    state.SkipWithError("database not reachable");
    return;
  }
  PdfComponent pdf;
  bool written = true;
  for (auto _ : state) {
    // A failed read shows in the file not written.
    const TopList list = QueryTopProducts(DocumentStoreDb(), kStart, kStart + 10000).figures;
    TopListFigures f;
    f.kind = kReportTopProducts;
    f.title = "Top 30 - Produkte";
    f.amounts = list.amounts;
    f.numbers = list.numbers;
    f.firstTexts = list.names;
    f.secondTexts = list.places;
    written = ReportTop30(pdf, g_folder + "Top30Produkte.pdf", f).result == ReportResult::Written &&
              written;
  }
  if (!written) state.SkipWithError("report incomplete");
  state.SetItemsProcessed(int64_t(state.iterations()) * g_lines);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", Env("QT_QPA_PLATFORM", "offscreen").c_str(), 1);
  QGuiApplication app(argc, argv);  // the PDF writer measures its fonts
  g_lines =
      std::max(kLinesPerInvoice, std::atoi(Env("KALVO_BENCH_REPORT_LINES", "100000").c_str()));
  g_folder =
      bench::WriteOdbcIniFiles("kalvo-bench-report", "KalvoBenchReportPg", "kalvo_bench_report");
  std::vector<Engine> engines = {{"Sqlite", false,
                                  "DRIVER=SQLite3;Database=" + g_folder + "report.db",
                                  "!" + g_folder + "report.db"}};
  if (!Env("KALVO_PG_PORT").empty())
    engines.push_back({"Postgres", true, "DSN=KalvoBenchReportPg", "KalvoBenchReportPg"});
  const std::string size = "/" + std::to_string(g_lines) + "Lines/";
  for (const Engine& e : engines) {
    benchmark::RegisterBenchmark(("Turnover" + size + e.name).c_str(), Turnover, e)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("TopProducts" + size + e.name).c_str(), TopProducts, e)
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
