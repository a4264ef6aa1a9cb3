// The document overview refilled with MAXDOKUSANZEIGEN (20000) documents of one period, in the
// main dialog offscreen, from SQLite (a database file) and PostgreSQL (when KALVO_PG_PORT names
// a server on 127.0.0.1, as scripts/pg-test-server.sh starts one): the header query, the rows
// and their texts, the sums and the summary line. Beside it in the same run its floor: the same
// SELECT alone through the sqlite3 C API or libpq on a kept connection, and the same with one
// tree item a row holding the row's texts.
// Counts: KALVO_BENCH_OVERVIEW_DOCS (20000), KALVO_BENCH_ROUNDS (5). An argument (Sqlite or
// Postgres) runs that engine alone, for a profile of one.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/OverviewList.h"
#include "core/Globals.h"
#include "core/ProgramServices.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "bench/support/BenchSql.h"
#include "bench/support/SideBySide.h"
#include "data/SqlStatementLog.h"
#include "data/odbc/Odbc.h"

using namespace kalvo;
using kalvo::bench::Env;
using kalvo::bench::Exec;
using kalvo::bench::Script;


namespace {

const int kDocuments = bench::EnvCount("KALVO_BENCH_OVERVIEW_DOCS", 20000);
const int kRounds = bench::EnvCount("KALVO_BENCH_ROUNDS", 5);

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

// One refill in the main dialog; ms.
double Refill(CKentoDlg& dlg) {
  const double start = bench::Now();
  RefillOverview(dlg);
  const int rows = dlg.Overview()->RowCount();
  return rows == kDocuments ? (bench::Now() - start) * 1000 : -1;
}

// The rows' texts as tree items of a list with as many columns.
void FillTree(QTreeWidget& tree, const std::vector<std::vector<QString>>& rows) {
  tree.clear();
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  for (const auto& r : rows) {
    auto* item = new QTreeWidgetItem();
    for (int c = 0; c < int(r.size()); ++c) item->setText(c, r[size_t(c)]);
    items.push_back(item);
  }
  tree.addTopLevelItems(items);
}

// The same SELECT on one connection kept from round to round, as the program keeps its own.
class FloorReader {
 public:
  explicit FloorReader(const Engine& e) : postgres_(e.postgres) {
    if (postgres_)
      pg_ = PQconnectdb(("host=127.0.0.1 port=" + Env("KALVO_PG_PORT") +
                         " dbname=kalvo_overview_bench user=postgres").c_str());
    else
      sqlite3_open((g_folder + "overview.db").c_str(), &db_);
  }
  ~FloorReader() {
    if (pg_) PQfinish(pg_);
    if (db_) sqlite3_close(db_);
  }
  // Calls each(row, column, text) for every value; the rows read, -1 on failure.
  template <class Each>
  long Read(const std::string& sql, Each each) {
    long rows = 0;
    if (postgres_) {
      PGresult* r = PQexec(pg_, sql.c_str());
      if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return -1;
      }
      rows = PQntuples(r);
      const int n = PQnfields(r);
      for (int i = 0; i < rows; ++i)
        for (int c = 0; c < n; ++c) each(i, c, PQgetvalue(r, i, c), PQgetlength(r, i, c));
      PQclear(r);
      return rows;
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_column_count(q);
    for (; sqlite3_step(q) == SQLITE_ROW; ++rows)
      for (int c = 0; c < n; ++c) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q, c));
        each(int(rows), c, t ? t : "", sqlite3_column_bytes(q, c));
      }
    sqlite3_finalize(q);
    return rows;
  }

 private:
  bool postgres_;
  PGconn* pg_ = nullptr;
  sqlite3* db_ = nullptr;
};

// The SELECT and nothing else: every value handed over once; ms.
double SelectAlone(FloorReader& reader, const std::string& sql) {
  const double start = bench::Now();
  size_t bytes = 0;
  const long rows = reader.Read(sql, [&](int, int, const char*, int length) { bytes += size_t(length); });
  return rows == kDocuments && bytes > 0 ? (bench::Now() - start) * 1000 : -1;
}

// The SELECT, its texts as QStrings in reserved rows, and one tree item a row; ms.
double SelectAndTreeItems(FloorReader& reader, const std::string& sql, QTreeWidget& tree) {
  const double start = bench::Now();
  std::vector<std::vector<QString>> rows;
  rows.reserve(size_t(kDocuments));
  const long n = reader.Read(sql, [&](int row, int column, const char* text, int length) {
    if (column == 0) {
      rows.emplace_back();
      rows.back().reserve(size_t(tree.columnCount()));
    }
    (void)row;
    rows.back().push_back(QString::fromUtf8(text, length));
  });
  if (n != kDocuments) return -1;
  FillTree(tree, rows);
  return (bench::Now() - start) * 1000;
}

void WriteIniFiles() {
  g_folder = bench::WriteOdbcIniFiles("kalvo-overview-bench", "KalvoOverviewBenchPg", "kalvo_overview_bench");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  kalvo::RegisterUiCommands();
  WriteIniFiles();
  std::vector<Engine> engines = {{"Sqlite", false, "DRIVER=SQLite3;Database=" + g_folder + "overview.db",
                                  "!" + g_folder + "overview.db"}};
  if (!Env("KALVO_PG_PORT").empty())
    engines.push_back({"Postgres", true, "DSN=KalvoOverviewBenchPg", "KalvoOverviewBenchPg"});
  for (const Engine& e : engines) {
    if (!only.empty() && only != e.name) continue;
    if (!Prepare(e)) {
      std::printf("%s: database not reachable\n", e.name.c_str());
      continue;
    }
    CKentoDlg dlg;
    // The floor asks exactly what the refill asks.
    struct RefillSelect final : ProgramServices {
      std::string sql;
      void SqlStatementRan(const std::string& s) override {
        if (s.rfind("SELECT", 0) == 0 && s.find(" FROM protadr") != std::string::npos) sql = s;
      }
    } seen;
    {
      ServicesScope watching(seen);
      RefillOverview(dlg);
    }
    const std::string sql = seen.sql;
    QTreeWidget tree;
    tree.setColumnCount(dlg.Overview()->ColumnCount());
    FloorReader reader(e);
    const std::string work = "overview refill, " + std::to_string(kDocuments) + " documents, " + e.name;
    const std::string api = e.postgres ? "libpq" : "sqlite3 C API";
    bench::CompareSideBySide(work, api + ", the SELECT alone", "ms", kRounds,
                             [&] { return Refill(dlg); }, [&] { return SelectAlone(reader, sql); });
    bench::CompareSideBySide(work, api + " + tree items", "ms", kRounds, [&] { return Refill(dlg); },
                             [&] { return SelectAndTreeItems(reader, sql, tree); });
  }
  std::filesystem::remove_all(g_folder);
  return 0;
}
