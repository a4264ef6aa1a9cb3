// The document overview refilled with MAXDOKUSANZEIGEN (20000) documents of one period, in the
// main dialog offscreen, from SQLite (a database file) and PostgreSQL (when KALVO_PG_PORT names
// a server on 127.0.0.1, as scripts/pg-test-server.sh starts one): the header query, the rows
// and their texts, the sums and the summary line. Beside it in the same run its floor: the same
// SELECT alone through the sqlite3 C API or libpq on a kept connection into column buffers kept
// from round to round, and the same with the running sums and a table model over the buffers,
// and that again through the same ODBC driver read as the program reads it (bound column arrays),
// so that what the driver costs and what our own code costs show apart.
// Last, Enter in the period dialog to the first row of the list on the screen, beside the
// same SELECT alone, which the list once had to wait for.
// Counts: KALVO_BENCH_OVERVIEW_DOCS (20000), KALVO_BENCH_ROUNDS (5). An argument (Sqlite or
// Postgres) runs that engine alone, for a profile of one.
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QAbstractTableModel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "documents/store/DocumentStoreDb.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CommandRegistration.h"
#include "app/ui/CZeitraum.h"
#include "app/ui/OverviewListCommands.h"
#include "app/ui/OverviewPart.h"
#include "app/ui/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/ProgramServices.h"
#include "core/config/ConfigValues.h"
#include "core/valuetable/StoredValues.h"
#include "bench/support/BenchSql.h"
#include "bench/support/FloorColumns.h"
#include "documents/store/DocumentQueries.h"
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

// Until the refill asked for has shown all its rows.
void WaitForRows(CKentoDlg& dlg) {
#if __has_include("app/ui/OverviewRefill.h")
  QSignalSpy done(dlg.Refill().Signals(), SIGNAL(refillDone()));
  if (dlg.Refill().Running()) done.wait(60000);
#else
  (void)dlg;  // the refill read on the window's thread
#endif
}

// One refill in the main dialog; ms.
double Refill(CKentoDlg& dlg) {
  const double start = bench::Now();
  dlg.Refill().Run();
  WaitForRows(dlg);
  const int rows = dlg.Overview()->RowCount();
  return rows == kDocuments ? (bench::Now() - start) * 1000 : -1;
}

// A table model over the floor's column buffers, its texts made when the view asks for them.
class BufferModel final : public QAbstractTableModel {
 public:
  explicit BufferModel(const bench::FloorColumns& columns) : columns_(columns) {}
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : int(columns_.Rows());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : columns_.Columns();
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const std::string_view t = columns_.Text(index.column(), size_t(index.row()));
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
  }
  void Refilled() {
    beginResetModel();
    endResetModel();
  }

 private:
  const bench::FloorColumns& columns_;
};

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
  // The rows read into the kept column buffers; -1 on failure.
  long Read(const std::string& sql, bench::FloorColumns& into) {
    long rows = 0;
    if (postgres_) {
      PGresult* r = PQexec(pg_, sql.c_str());
      if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return -1;
      }
      rows = PQntuples(r);
      const int n = PQnfields(r);
      into.Reset(n);
      for (int i = 0; i < rows; ++i)
        for (int c = 0; c < n; ++c) {
          if (PQgetisnull(r, i, c))
            into.PushNull(c);
          else
            into.Push(c, PQgetvalue(r, i, c), size_t(PQgetlength(r, i, c)));
        }
      PQclear(r);
      return rows;
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_column_count(q);
    into.Reset(n);
    for (; sqlite3_step(q) == SQLITE_ROW; ++rows)
      for (int c = 0; c < n; ++c) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(q, c));
        if (t)
          into.Push(c, t, size_t(sqlite3_column_bytes(q, c)));
        else
          into.PushNull(c);
      }
    sqlite3_finalize(q);
    return rows;
  }

 private:
  bool postgres_;
  PGconn* pg_ = nullptr;
  sqlite3* db_ = nullptr;
};

// The SELECT and nothing else: every value kept in the column buffers; ms.
double SelectAlone(FloorReader& reader, const std::string& sql, bench::FloorColumns& columns) {
  const double start = bench::Now();
  const long rows = reader.Read(sql, columns);
  return rows == kDocuments ? (bench::Now() - start) * 1000 : -1;
}

// The SELECT into the buffers (read by one of the floors), the running sums of the amounts (all
// and the unpaid ones) and a table model over the buffers reset in its view; ms.
template <class Reader>
double SelectModelAndSums(Reader& reader, const std::string& sql, bench::FloorColumns& columns,
                          BufferModel& model, int amountColumn, int paidColumn) {
  const double start = bench::Now();
  if (reader.Read(sql, columns) != kDocuments || amountColumn >= columns.Columns() ||
      paidColumn >= columns.Columns())
    return -1;
  double total = 0, open = 0;
  for (size_t r = 0; r < columns.Rows(); ++r) {
    const std::string_view amount = columns.Text(amountColumn, r);
    const double value = std::strtod(std::string(amount).c_str(), nullptr);
    total += value;
    if (columns.Text(paidColumn, r) == "0" || columns.Text(paidColumn, r).empty()) open += value;
  }
  model.Refilled();
  return total > 0 && open >= 0 ? (bench::Now() - start) * 1000 : -1;
}

// Enter in the period dialog, which keeps the period, to the first row painted; ms.
double PeriodEnterToFirstRow(CKentoDlg& dlg) {
  double enter = -1, shown = -1;
  OverviewPart* list = dlg.Overview();
  const QMetaObject::Connection watch =
      QObject::connect(&list->Rows(), &QAbstractItemModel::modelReset, list, [&] {
        if (enter < 0 || shown >= 0 || list->RowCount() == 0) return;
        list->viewport()->repaint();
        shown = bench::Now();
      });
  QTimer::singleShot(0, list, [&] {
    auto* period = qobject_cast<CZeitraum*>(QApplication::activeModalWidget());
    if (!period) return;
    enter = bench::Now();
    QTest::keyClick(period, Qt::Key_Return);
  });
  dlg.OnCommand(cmd::ChooseDisplayPeriod);
  WaitForRows(dlg);
  QObject::disconnect(watch);
  return enter >= 0 && shown >= 0 && list->RowCount() == kDocuments ? (shown - enter) * 1000 : -1;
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
      dlg.Refill().Run();
    }
    WaitForRows(dlg);
    const std::string sql = seen.sql;
    bench::FloorColumns columns;
    BufferModel model(columns);
    QTreeView view;
    view.setModel(&model);
    const auto& selected = OverviewHeaderColumns();
    auto position = [&](const char* name) {
      return int(std::find(selected.begin(), selected.end(), name) - selected.begin());
    };
    FloorReader reader(e);
    const std::string work = "overview refill, " + std::to_string(kDocuments) + " documents, " + e.name;
    const std::string api = e.postgres ? "libpq" : "sqlite3 C API";
    bench::CompareSideBySide(work, api + ", the SELECT alone into kept buffers", "ms", kRounds,
                             [&] { return Refill(dlg); },
                             [&] { return SelectAlone(reader, sql, columns); });
    bench::CompareSideBySide(work, api + " + buffers, model and running sums", "ms", kRounds,
                             [&] { return Refill(dlg); }, [&] {
                               return SelectModelAndSums(reader, sql, columns, model,
                                                         position("EBETRAG"), position("BEZAM"));
                             });
    {
      // The file driver read stepped, as the program reads it.
      bench::OdbcFloor odbc(e.postgres ? e.connect : e.connect + ";StepAPI=1");
      bench::CompareSideBySide(work, "ODBC, bound column arrays + buffers, model and running sums",
                               "ms", kRounds, [&] { return Refill(dlg); }, [&] {
                                 return SelectModelAndSums(odbc, sql, columns, model,
                                                           position("EBETRAG"), position("BEZAM"));
                               });
    }
    // The list on the screen, as the user sees it.
    dlg.show();
    QApplication::processEvents();
    bench::CompareSideBySide("Enter in the period dialog to the first row shown, " +
                                 std::to_string(kDocuments) + " documents, " + e.name,
                             api + ", the SELECT alone into kept buffers", "ms", kRounds,
                             [&] { return PeriodEnterToFirstRow(dlg); },
                             [&] { return SelectAlone(reader, sql, columns); });
    dlg.hide();
  }
  std::filesystem::remove_all(g_folder);
  return 0;
}
