// The document store on SQLite (a database file) and PostgreSQL (when KALVO_PG_PORT names a
// server on 127.0.0.1, as scripts/pg-test-server.sh starts one), each beside its floor in the
// same run: saving invoices of 10 and of 1000 lines against the same statements through the
// sqlite3 C API (with the driver's synchronous setting) or libpq on one kept connection, each
// statement prepared once with bound values (libpq's item rows in one INSERT of many rows, the
// fewest round trips), and the header query
// of a period holding 100000 documents and the product turnover report over 1000000 item rows
// against the same SELECT read through those into column buffers kept from round to round (and
// the header query also through the same ODBC driver with bound column arrays, read as the
// program reads it and in the driver's other way).
// Counts: KALVO_BENCH_SAVES (500 a round), KALVO_BENCH_SAVE_LINES (10 an invoice),
// KALVO_BENCH_LONG_SAVES (20 a round), KALVO_BENCH_LONG_SAVE_LINES (1000 an invoice),
// KALVO_BENCH_DOCS (100000), KALVO_BENCH_LINES (1000000), KALVO_BENCH_ROUNDS (5).
// bench/store_cli_floor.sh does the same work with the sqlite3 and psql tools.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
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
#include "bench/support/FloorColumns.h"
#include "bench/support/InvoiceSaveFloor.h"
#include "bench/support/SideBySide.h"
#include "data/odbc/Odbc.h"

using namespace kalvo;
using kalvo::bench::Env;
using kalvo::bench::Exec;
using kalvo::bench::Script;
using kalvo::bench::Now;


namespace {

const int kSavedInvoices = bench::EnvCount("KALVO_BENCH_SAVES", 500);
const int kSaveLines = bench::EnvCount("KALVO_BENCH_SAVE_LINES", 10);
const int kLongSaves = bench::EnvCount("KALVO_BENCH_LONG_SAVES", 20);
const int kLongSaveLines = bench::EnvCount("KALVO_BENCH_LONG_SAVE_LINES", 1000);
const int kPeriodDocuments = bench::EnvCount("KALVO_BENCH_DOCS", 100000);
const int kReportLines = bench::EnvCount("KALVO_BENCH_LINES", 1000000);
const int kRounds = bench::EnvCount("KALVO_BENCH_ROUNDS", 5);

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
  Stored().displayPeriodFrom = 20260101;
  Stored().displayPeriodTo = 20261231;
  DocValues().itemRowLines = 3;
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

// How many invoices a round saves, of how many lines each.
struct SaveSize {
  int invoices = 0;
  int lines = 0;
};

// Our save, size.invoices times; ms per invoice.
double SaveInvoices(SaveSize size) {
  DocumentSaveContext context;
  context.itemRowLines = 3;
  context.editorDocumentDate = 20260314;
  std::vector<ItemLine> texts;
  for (int i = 1; i <= size.lines; ++i)
    texts.push_back(TypedItemLine(std::to_string(i) + " Stk", "P-" + std::to_string(i),
                                  "Produkt " + std::to_string(i), "20", "9,50"));
  DocumentHeaderValues h;
  h.NAME1 = "Bäckerei Größwang";
  h.STRASSE = "Mühlgasse 3";
  h.PLZ = "1010";
  h.ORT = "Wien";
  h.LAND = 43;
  h.EBETRAG = 114.0;
  h.DOCDATUM = 20260314;
  const double start = Now();
  for (int i = 0; i < size.invoices; ++i)
    if (const SavedDocument saved = SaveDocument(h, texts, context); saved.id <= 0) {
      std::fprintf(stderr, "%s\n", saved.failure.Message().substr(0, 600).c_str());
      return -1;
    }
  return (Now() - start) * 1000 / size.invoices;
}

// size.invoices saves; ms per invoice, negative when one failed.
template <class SaveOne>
double TimeSaves(SaveSize size, SaveOne saveOne) {
  const double start = Now();
  for (int i = 0; i < size.invoices; ++i)
    if (!saveOne()) return -1;
  return (Now() - start) * 1000 / size.invoices;
}

// The same statements through the sqlite3 C API on one connection, prepared once.
class SqliteFloor {
 public:
  SqliteFloor(const std::string& file, const std::string& synchronous) : save_(file, synchronous) {}
  double Saves(SaveSize size) {
    return TimeSaves(size, [this, size] { return save_.SaveOne(size.lines); });
  }
  // The rows of a query read as texts into the kept column buffers; ms.
  double Read(const std::string& sql, long expectedRows) {
    const double start = Now();
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(save_.Db(), sql.c_str(), -1, &q, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_column_count(q);
    columns_.Reset(n);
    long rows = 0;
    while (sqlite3_step(q) == SQLITE_ROW) {
      for (int c = 0; c < n; ++c) {
        const unsigned char* t = sqlite3_column_text(q, c);
        if (t)
          columns_.Push(c, reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(q, c)));
        else
          columns_.PushNull(c);
      }
      ++rows;
    }
    sqlite3_finalize(q);
    if (expectedRows >= 0 && rows != expectedRows) return -1;
    return (Now() - start) * 1000;
  }

 private:
  bench::InvoiceSaveFloor save_;
  bench::FloorColumns columns_;
};

// The same statements through libpq on one kept connection, prepared once; the item rows in one
// INSERT of many rows (a statement of that many rows prepared once), the fewest round trips.
class PgFloor {
 public:
  PgFloor() {
    conn_ = PQconnectdb(("host=127.0.0.1 port=" + Env("KALVO_PG_PORT") +
                         " dbname=kalvo_bench user=postgres").c_str());
    Prepare("last", "SELECT DOCNR FROM protadr ORDER BY DOCNR DESC NULLS LAST LIMIT 2", 0);
    Prepare("header", "INSERT INTO protadr (" + std::string(bench::kInvoiceHeaderColumns) +
                          ") VALUES (" + bench::ValueMarkers(bench::kInvoiceHeaderValues, true) +
                          ") RETURNING ID",
            bench::kInvoiceHeaderValues);
  }
  ~PgFloor() { PQfinish(conn_); }
  double Saves(SaveSize size) {
    return TimeSaves(size, [this, size] { return SaveOne(size.lines); });
  }
  double Read(const std::string& sql, long expectedRows) {
    const double start = Now();
    PGresult* r = PQexec(conn_, sql.c_str());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      std::fprintf(stderr, "%s\n", PQerrorMessage(conn_));
      PQclear(r);
      return -1;
    }
    const int rows = PQntuples(r), n = PQnfields(r);
    columns_.Reset(n);
    for (int row = 0; row < rows; ++row)
      for (int c = 0; c < n; ++c) {
        if (PQgetisnull(r, row, c))
          columns_.PushNull(c);
        else
          columns_.Push(c, PQgetvalue(r, row, c), size_t(PQgetlength(r, row, c)));
      }
    PQclear(r);
    if (expectedRows >= 0 && rows != expectedRows) return -1;
    return (Now() - start) * 1000;
  }

 private:
  void Prepare(const char* name, const std::string& sql, int params) {
    PQclear(PQprepare(conn_, name, sql.c_str(), params, nullptr));
  }
  bool Command(const char* sql) {
    PGresult* r = PQexec(conn_, sql);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
  }
  PGresult* Run(const char* name, const std::vector<std::string>& values) {
    std::vector<const char*> p;
    for (const auto& v : values) p.push_back(v.c_str());
    return PQexecPrepared(conn_, name, int(p.size()), p.data(), nullptr, nullptr, 0);
  }
  bool SaveOne(int lines) {
    if (!Command("BEGIN") || !Command("SET LOCAL lock_timeout = 15000") ||
        !Command("LOCK TABLE protadr IN EXCLUSIVE MODE"))
      return false;
    PGresult* r = Run("last", {});
    int number = PQntuples(r) > 0 && !PQgetisnull(r, 0, 0) ? std::atoi(PQgetvalue(r, 0, 0)) : 202599999;
    PQclear(r);
    r = Run("header", bench::InvoiceHeaderValues(number + 1));
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    const std::string id = ok ? PQgetvalue(r, 0, 0) : "";
    PQclear(r);
    if (!ok) return false;
    std::vector<std::string> values;
    for (int k = 1; k <= lines; ++k)
      for (std::string& v : bench::InvoiceLineValues(id, k)) values.push_back(std::move(v));
    r = Run(LinesStatement(lines).c_str(), values);
    const bool linesOk = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return linesOk && Command("COMMIT");
  }
  // The name of the INSERT of that many item rows, prepared the first time.
  std::string LinesStatement(int lines) {
    const std::string name = "lines" + std::to_string(lines);
    if (prepared_.insert(lines).second) {
      std::string sql = "INSERT INTO protpr (ADRID, KURZBEZ, BEZEICH, MENGE, PREIS, MWST, "
                        "PR_TIMESTAMP, MEINHEIT) VALUES ";
      for (int k = 0, n = 0; k < lines; ++k) {
        sql += k > 0 ? ", (" : "(";
        for (int c = 0; c < 8; ++c) sql += (c > 0 ? ", $" : "$") + std::to_string(++n);
        sql += ")";
      }
      Prepare(name.c_str(), sql, 8 * lines);
    }
    return name;
  }

  bench::FloorColumns columns_;
  PGconn* conn_ = nullptr;
  std::set<int> prepared_;
};

// The engine's floor, its connection kept from round to round as the store keeps its own.
class EngineFloor {
 public:
  EngineFloor(const Engine& e, const std::string& synchronous) {
    if (e.postgres)
      pg_ = std::make_unique<PgFloor>();
    else
      lite_ = std::make_unique<SqliteFloor>(g_folder + "bench.db", synchronous);
  }
  double Saves(SaveSize size) { return pg_ ? pg_->Saves(size) : lite_->Saves(size); }
  double Read(const std::string& sql, long rows) {
    return pg_ ? pg_->Read(sql, rows) : lite_->Read(sql, rows);
  }

 private:
  std::unique_ptr<PgFloor> pg_;
  std::unique_ptr<SqliteFloor> lite_;
};

HeaderQueryInputs PeriodInputs() {
  HeaderQueryInputs in;
  in.headerSelect = OverviewHeaderColumns();
  in.headerOrder = "ID";
  return in;
}

// The period's header query as the overview asks it, through the store; ms.
double QueryPeriod() {
  const double start = Now();
  DocumentStore& store = DocumentStoreDb();
  static_cast<void>(store.OpenHeaderDb());
  const int rows = store.QueryHeaders(PeriodInputs(), 2 * kPeriodDocuments).rows;
  store.CloseHeaderDb();
  return rows == kPeriodDocuments ? (Now() - start) * 1000 : -1;
}

std::string PeriodSql() {
  return HeaderQueryText(PeriodInputs(), "protadr", false, 2 * kPeriodDocuments);
}

std::string TopProductsSql() {
  DocumentStore& store = DocumentStoreDb();
  store.m_lineTable = "protpr";
  store.m_lineKey = "ID";
  return LineQueryText(store, TopProductInputs(20260100, 20270100, false), "protadr");
}

double TopProducts() {
  const double start = Now();
  // A failed read shows in the entries counted below.
  const size_t entries =
      QueryTopProducts(DocumentStoreDb(), 20260100, 20270100).figures.names.size();
  return entries == size_t(kTopListSize) ? (Now() - start) * 1000 : -1;
}

// The driver's own synchronous setting, so the floor syncs as often.
std::string DriverSynchronous(const Engine& e) {
  DataConnection db;
  if (!db.OpenConnectString(e.connect, false)) return "NORMAL";
  auto stmt = db.Query(SqlCommand("PRAGMA synchronous"));
  std::string v = stmt && stmt->Fetch() ? stmt->GetText(0).value_or("1") : "1";
  return v == "0" ? "OFF" : v == "2" ? "FULL" : v == "3" ? "EXTRA" : "NORMAL";
}

void WriteIniFiles() {
  g_folder = bench::WriteOdbcIniFiles("kalvo-bench", "KalvoBenchPg", "kalvo_bench");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  WriteIniFiles();
  std::vector<Engine> engines = {
      {"Sqlite", false, "DRIVER=SQLite3;Database=" + g_folder + "bench.db", "!" + g_folder + "bench.db"}};
  if (!Env("KALVO_PG_PORT").empty())
    engines.push_back({"Postgres", true, "DSN=KalvoBenchPg", "KalvoBenchPg"});
  for (const Engine& e : engines) {
    if (!only.empty() && only != e.name) continue;
    if (!Prepare(e)) {
      std::printf("%s: database not reachable\n", e.name.c_str());
      continue;
    }
    std::string sync;
    if (!e.postgres) {
      sync = DriverSynchronous(e);
      std::printf("%s: the driver runs synchronous=%s; the floor runs the same\n", e.name.c_str(),
                  sync.c_str());
    }
    for (const SaveSize size : {SaveSize{kSavedInvoices, kSaveLines}, SaveSize{kLongSaves, kLongSaveLines}}) {
      EngineFloor floor(e, sync);
      const bench::Figures saved = bench::CompareSideBySide(
          "save an invoice of " + std::to_string(size.lines) + " lines, " + e.name,
          e.postgres ? "libpq, kept connection" : "sqlite3 C API, kept", "ms", kRounds,
          [size] { return SaveInvoices(size); }, [&] { return floor.Saves(size); });
      if (size.lines < 1000) continue;
      if (e.postgres)
        bench::NoteGoal(saved, 1.2,
                        "the server's ODBC driver writing every bound value into the statement "
                        "text on the client (about 2,400 instructions a value, 650 more to bind "
                        "it: two thirds of the save's instructions), where libpq hands the values "
                        "over as they are");
      else
        bench::NoteGoal(saved, 1.3,
                        "the file's ODBC driver preparing every statement but a SELECT again at "
                        "each run (sqlite3_prepare_v2 and sqlite3_finalize per SQLExecute, kept "
                        "statement or not: its parse is two fifths of the save's instructions), "
                        "where the floor steps one statement prepared once");
    }
    if (!Prepare(e) || !Fill(e, true)) continue;
    const std::string period = PeriodSql(), top = TopProductsSql();
    EngineFloor floor(e, sync);
    auto floorRead = [&](const std::string& sql, long rows) { return floor.Read(sql, rows); };
    const std::string headerWork =
        "header query, " + std::to_string(kPeriodDocuments) + " documents, " + e.name;
    bench::CompareSideBySide(headerWork,
                             e.postgres ? "libpq, kept column buffers" : "sqlite3 C API, kept column buffers",
                             "ms", kRounds, QueryPeriod,
                             [&] { return floorRead(period, kPeriodDocuments); });
    // The same driver with bound column arrays: what ODBC itself costs. The file driver the
    // program runs stepped (its first rows come before the last is read); it can also read the
    // whole result into a table of its own first.
    struct OdbcWay {
      std::string connect, name;
    };
    std::vector<OdbcWay> ways = {{e.connect, "ODBC, bound column arrays, kept buffers"}};
    if (!e.postgres)
      ways = {{e.connect + ";StepAPI=1", "ODBC stepped as the program reads, bound column arrays, kept buffers"},
              {e.connect, "ODBC whole result first, bound column arrays, kept buffers"}};
    for (const OdbcWay& way : ways) {
      bench::OdbcFloor odbc(way.connect);
      bench::FloorColumns columns;
      bench::CompareSideBySide(headerWork, way.name, "ms", kRounds, QueryPeriod, [&] {
        const double start = Now();
        return odbc.Read(period, columns) == kPeriodDocuments ? (Now() - start) * 1000 : -1;
      });
    }
    bench::CompareSideBySide("top products, " + std::to_string(kReportLines) + " lines, " + e.name,
                             e.postgres ? "libpq" : "sqlite3 C API", "ms", kRounds, TopProducts,
                             [&] { return floorRead(top, -1); });
  }
  ResetAllGlobals();
  std::filesystem::remove_all(g_folder);
  return 0;
}
