// The address search over 100000 addresses (contains and exact forms) and the product search over
// 50000 products, on SQLite and on PostgreSQL, through the whole data layer: connection, bound
// statement, reading and composing every found row. The databases stay afterwards so the same
// SELECT can be timed in the sqlite3 and psql command-line tools:
//   sqlite3 $KALVO_BENCH_DIR/search.db "<statement>"
//   psql -h 127.0.0.1 -p $KALVO_PG_PORT -U postgres -d kalvo_search_bench -c "<statement>"
// PostgreSQL runs when KALVO_PG_PORT names a server (scripts/pg-test-server.sh starts one).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSql.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/config/ConfigReader.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "data/AddressSearch.h"
#include "data/ProductSearch.h"
#include "data/ResultLists.h"
#include "data/TableFields.h"
#include "data/odbc/Odbc.h"
#include "platform/Files.h"

namespace {

using namespace kalvo;
using kalvo::bench::Env;
using kalvo::bench::Exec;
using kalvo::bench::Script;


// The search terms in Register count on these sizes: customer number 104711 is row 4711 (100000 +
// 4711), and both 4711 and 47110 to 47119 must exist, so a "contains 4711" search has 11 names or
// descriptions to match.
constexpr int kAddresses = 100000;
constexpr int kProducts = 50000;

std::string BenchDir() { return Env("KALVO_BENCH_DIR", "/tmp/kalvo-search-bench") + "/"; }
std::string PgPort() { return Env("KALVO_PG_PORT", ""); }
// Leaves the database out, so that Prepare can append either the maintenance database or the
// benchmark's own.
std::string PgServer() {
  return "DRIVER={PostgreSQL Unicode};Servername=" + Env("KALVO_PG_HOST", "127.0.0.1") +
         ";Port=" + PgPort() + ";UID=" + Env("KALVO_PG_USER", "postgres");
}

// Rows made by the database itself: i from 1 to n as "n(i)".
std::vector<std::string> Fill(bool pg) {
  std::string numbers = pg ? "generate_series(1, %N) AS n(i)" : "n";
  // SQLite counts with a recursive query placed before the INSERT. It adds 1 while i is below the
  // limit, so a limit of 3 gives 1, 2, 3.
  std::string with = pg ? "" : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i < %N) ";
  const std::string concat = "||";
  auto rows = [&](const std::string& insert, int n, const std::string& select) {
    std::string s = with + insert + " SELECT " + select + " FROM " + numbers;
    // Ends because the digits put in never form a new %N. The modulo signs in the select lists
    // stay, as none is directly followed by N.
    for (size_t p; (p = s.find("%N")) != std::string::npos;) s.replace(p, 2, std::to_string(n));
    return s;
  };
  // Every value derives from i, so both engines hold the same rows. Address 4711 becomes Name4711,
  // Firma 723 (4711 % 997), Gasse 211, postcode 5711 and Ort 211; product 4711 becomes A-104711 at
  // 12.5.
  return {
      rows("INSERT INTO ADRESSEN (ID, KUNDENNR, ANREDE, VORNAME, ZUNAME, FIRMA, STRASSE, PLZ, ORT, "
           "LAND, EMAIL)",
           kAddresses,
           "i, 100000+i, 'Herr', 'Vorname' " + concat + " i, 'Name' " + concat + " i, 'Firma ' " +
               concat + " (i % 997), 'Gasse ' " + concat + " (i % 300), '' " + concat +
               " (1000 + i % 9000), 'Ort ' " + concat + " (i % 500), '43', 'a' " + concat +
               " i " + concat + " '@example.at'"),
      rows("INSERT INTO PRODUKTE (ID, ARTNR, BEZEICHNUNG, EINHEIT, PREIS, MWST, STAFFEL)", kProducts,
           "i, 'A-' " + concat + " (100000 + i), 'Artikel ' " + concat + " i " + concat +
               " ' Ausführung ' " + concat + " (i % 37), 'Stk', 1.5 + (i % 100), 20, ''"),
  };
}

// One database under test. The benchmarks use dataSource only once main has set ready from
// Prepare's result.
struct Engine {
  const char* name;
  bool pg;
  std::string dataSource;
  bool ready = false;
};

// Rebuilds the engine's database from nothing on each run and returns false at the first step that
// fails; dataSource is set only after everything before it has succeeded.
bool Prepare(Engine& e) {
  std::vector<std::string> schema;
  for (const char* s : {"adressen.schema.sql", "produkte.schema.sql"})
    for (auto& st : Script(std::string("startdata/sql/") + s)) schema.push_back(st);
  std::vector<std::string> fill = Fill(e.pg);
  if (!e.pg) {
    std::filesystem::create_directories(BenchDir());
    std::string file = BenchDir() + "search.db";
    std::filesystem::remove(file);
    std::string connect = "DRIVER=SQLite3;Database=" + file;
    // Goes first, ahead of the tables and rows. SQLite keeps WAL mode in the file, so later
    // connections to it use WAL too.
    schema.insert(schema.begin(), "PRAGMA journal_mode=WAL");
    if (!Exec(connect, schema) || !Exec(connect, fill)) return false;
    e.dataSource = "!" + file;
    return true;
  }
  if (PgPort().empty()) return false;
  // Connects to the postgres database because a database cannot be dropped over a connection to
  // itself. FORCE ends sessions still open on it, such as a psql left from an earlier run, and
  // template0 permits UTF8 whatever encoding template1 has.
  if (!Exec(PgServer() + ";Database=postgres",
           {"DROP DATABASE IF EXISTS kalvo_search_bench WITH (FORCE)",
            "CREATE DATABASE kalvo_search_bench ENCODING 'UTF8' TEMPLATE template0"}))
    return false;
  std::string connect = PgServer() + ";Database=kalvo_search_bench";
  // Runs after the inserts, so that the planner has statistics for the full tables.
  fill.push_back("ANALYZE");
  if (!Exec(connect, schema) || !Exec(connect, fill)) return false;
  // The profile names a data source: a user DSN written beside the SQLite file.
  std::filesystem::create_directories(BenchDir());
  if (!WriteFileAtomic(BenchDir() + "odbc.ini",
                       "[KalvoSearchBench]\nDriver=PostgreSQL Unicode\nServername=" +
                           Env("KALVO_PG_HOST", "127.0.0.1") + "\nPort=" + PgPort() +
                           "\nUsername=" + Env("KALVO_PG_USER", "postgres") +
                           "\nDatabase=kalvo_search_bench\n"))
    return false;
  ::setenv("ODBCINI", (BenchDir() + "odbc.ini").c_str(), 1);
  e.dataSource = "KalvoSearchBench";
  return true;
}

// Register passes indexes into this array, and its loop bound of 2 must match the number of
// entries.
Engine g_engines[] = {{"SQLite", false, {}}, {"PostgreSQL", true, {}}};

// Points the shared configuration at one engine. Both benchmarks call it before their timed loop,
// since the preceding benchmark may have used the other engine.
void UseEngine(const Engine& e) {
  ResetConfigValues();
  // The repository keeps the profile in UTF-8; the build ships it in Windows-1252.
  auto bytes = ReadFileBytes(std::string(KALVO_SOURCE_DIR) + "/startdata/profile/standard.cfg");
  // An unreadable profile gives no lines, leaving the reset values in place.
  for (const auto& line : SplitLines(bytes.value_or(""))) {
    // Splits at the first equals sign, so a value may itself contain one: "A=b=c" gives key A and
    // value b=c. Comments and lines without a key are passed over.
    size_t eq = line.find('=');
    if (eq != std::string::npos && eq > 0 && line[0] != '#')
      ApplyConfigLine(line.substr(0, eq), line.substr(eq + 1), TellByMessageBox());
  }
  // Set after the profile has been applied, so that none of its lines can replace the data source.
  Config().ODBCDSN = e.dataSource;
  Config().ODBCPRDSN = e.dataSource;
  Config().PRODUKTNREINDEUTIG = 0;  // product numbers unique: "="
  AddressTableColumns().clear();     // the catalog of this engine's table
  AddressTableColumnTypes().clear();
}

void AddressSearch(benchmark::State& state, int engine, std::string field, std::string term) {
  Engine& e = g_engines[engine];
  if (!e.ready) {
    state.SkipWithError("database not prepared (PostgreSQL: set KALVO_PG_PORT)");
    return;
  }
  UseEngine(e);
  // Must follow UseEngine and stays outside the loop, so only the search itself is timed.
  Stored().addressSearchField = field;
  AddressSearchOutcome out;
  for (auto _ : state) {
    out = SearchAddresses(term);
    benchmark::DoNotOptimize(out.rows);
  }
  state.counters["rows"] = out.rows;
  // Shows the statement of the last search beside the timing, ready to be run in the command-line
  // tools.
  state.SetLabel(out.statement);
}

void ProductSearch(benchmark::State& state, int engine, ProductSearchTerms terms) {
  Engine& e = g_engines[engine];
  if (!e.ready) {
    state.SkipWithError("database not prepared (PostgreSQL: set KALVO_PG_PORT)");
    return;
  }
  UseEngine(e);
  int rows = 0;
  for (auto _ : state) {
    rows = SearchProducts(terms).found;
    benchmark::DoNotOptimize(rows);
  }
  // Counts the entries the last search left in the shared result columns, which shows how many
  // rows were composed, rather than the returned found value.
  state.counters["rows"] = double(ProductResultColumns()[ProductResult::KURZBEZ].size());
}

// Registers engines that are not ready as well, so they appear in the output as skipped with the
// reason.
void Register() {
  for (int i = 0; i < 2; ++i) {
    std::string n = g_engines[i].name;
    benchmark::RegisterBenchmark(("AddressContains/" + n).c_str(), AddressSearch, i, "ZUNAME", "name4711")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("AddressExact/" + n).c_str(), AddressSearch, i, "ZUNAME", "!!Name4711")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("AddressCustomerNumber/" + n).c_str(), AddressSearch, i, "KUNDENNR",
                                 "104711")
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ProductDescription/" + n).c_str(), ProductSearch, i,
                                 ProductSearchTerms{"", "%Artikel 4711%"})
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ProductNumber/" + n).c_str(), ProductSearch, i,
                                 ProductSearchTerms{"A-104711"})
        ->Unit(benchmark::kMillisecond);
    // Carries no number or description, only the request for the last number.
    ProductSearchTerms last;
    last.lastNumber = true;
    benchmark::RegisterBenchmark(("ProductLastNumber/" + n).c_str(), ProductSearch, i, last)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before any database work or profile reading, because UseEngine lets profile lines report
  // through message boxes.
  SetPrompter(std::make_shared<ScriptedPrompter>());
  for (Engine& e : g_engines) {
    // Happens before the benchmark flags are parsed, so even a filtered run rebuilds both
    // databases.
    e.ready = Prepare(e);
    std::fprintf(stderr, "%s: %s\n", e.name, e.ready ? ("ready, " + e.dataSource).c_str() : "skipped");
  }
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
