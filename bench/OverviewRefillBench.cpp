// The document overview refilled with MAXDOKUSANZEIGEN (20000) documents of one period, in the
// main dialog offscreen, from SQLite (a database file) and PostgreSQL (when KALVO_PG_PORT names
// a server on 127.0.0.1, as scripts/pg-test-server.sh starts one): the header query, the rows
// and their texts, the sums and the summary line. Beside it in the same run its floor: the same
// SELECT alone through the sqlite3 C API or libpq on a kept connection into column buffers kept
// from round to round, and the same with the running sums and a table model over the buffers,
// and that again through the same ODBC driver read as the program reads it (bound column arrays),
// so that what the driver costs and what our own code costs show apart.
// Last, Enter in the period dialog to the first row of the list on the screen, and to the
// settled screen (the first rows and the status line's count and sums), each beside a minimal
// list doing the same: a plain dialog closed by Enter, then the same query's first screenful
// read through the engine's C API (libpq in single-row mode, which hands the rows over as the
// server sends them) into a table model and painted, and for the settled screen the same count
// and sums statement after it into a label.
// Counts: KALVO_BENCH_OVERVIEW_DOCS (20000), KALVO_BENCH_ROUNDS (5). An argument (Sqlite or
// Postgres) runs that engine alone, for a profile of one; KALVO_BENCH_OVERVIEW_ENTER_ONLY=1
// leaves out the refills against the engines' own APIs (for a run over many documents).
#include <libpq-fe.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QAbstractTableModel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "documents/store/DocumentStoreDb.h"
#include "app/ui/widgets/CColorStaticST.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/CommandRegistration.h"
#include "app/ui/overview/CZeitraum.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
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
const bool kEnterOnly = bench::EnvCount("KALVO_BENCH_OVERVIEW_ENTER_ONLY", 0) == 1;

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
  Stored().displayPeriodFrom = 20260101;
  Stored().displayPeriodTo = 20261231;
  return true;
}

// Until the refill asked for has shown all its rows.
void WaitForRows(CKentoDlg& dlg) {
#if __has_include("app/ui/overview/OverviewRefill.h")
  QSignalSpy done(&dlg.Refill(), &OverviewRefill::refillDone);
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
  // The first rows of the query alone, as a list shows them once they are there; the rest is
  // read on and dropped after the time is taken (by Drain). -1 on failure.
  long ReadFirst(const std::string& sql, size_t rows, bench::FloorColumns& into) {
    if (postgres_) {
      if (!PQsendQuery(pg_, sql.c_str()) || !PQsetSingleRowMode(pg_)) return -1;
      into.Reset(0);
      long got = 0;
      while (size_t(got) < rows) {
        PGresult* r = PQgetResult(pg_);
        if (!r) break;
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_SINGLE_TUPLE) {
          const int n = PQnfields(r);
          if (got == 0) into.Reset(n);
          for (int c = 0; c < n; ++c) {
            if (PQgetisnull(r, 0, c))
              into.PushNull(c);
            else
              into.Push(c, PQgetvalue(r, 0, c), size_t(PQgetlength(r, 0, c)));
          }
          ++got;
        }
        PQclear(r);
        if (status != PGRES_SINGLE_TUPLE) return status == PGRES_TUPLES_OK ? got : -1;
      }
      pending_ = true;
      return got;
    }
    return Step(sql, long(rows), into);
  }
  // What ReadFirst left of its query, read to its end.
  void Drain() {
    if (!pending_) return;
    pending_ = false;
    while (PGresult* r = PQgetResult(pg_)) PQclear(r);
  }
  // The rows read into the kept column buffers; -1 on failure.
  long Read(const std::string& sql, bench::FloorColumns& into) {
    if (postgres_) {
      PGresult* r = PQexec(pg_, sql.c_str());
      if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        PQclear(r);
        return -1;
      }
      const long rows = PQntuples(r);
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
    return Step(sql, -1, into);
  }

 private:
  // At most most rows of the SQLite query (-1: all); -1 on failure.
  long Step(const std::string& sql, long most, bench::FloorColumns& into) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &q, nullptr) != SQLITE_OK) return -1;
    const int n = sqlite3_column_count(q);
    into.Reset(n);
    long rows = 0;
    for (; (most < 0 || rows < most) && sqlite3_step(q) == SQLITE_ROW; ++rows)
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

  bool postgres_;
  bool pending_ = false;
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

// When Enter was pressed in the period dialog and when the list and the status line showed
// what it asked for.
struct EnterTimes {
  double enter = -1, firstRow = -1, summary = -1;
  double ToFirstRow() const { return enter >= 0 && firstRow >= 0 ? (firstRow - enter) * 1000 : -1; }
  // The screen is settled once both are there.
  double ToSettled() const {
    return enter >= 0 && firstRow >= 0 && summary >= 0 ? (std::max(firstRow, summary) - enter) * 1000 : -1;
  }
};

// Notes the first paint of a widget after it was armed, whose text (when asked) is the one
// expected.
class PaintWatch final : public QObject {
 public:
  PaintWatch(QWidget& widget, std::function<bool()> done) : widget_(widget), done_(std::move(done)) {
    widget_.installEventFilter(this);
  }
  ~PaintWatch() override { widget_.removeEventFilter(this); }
  double painted = -1;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && painted < 0 && done_()) painted = bench::Now();
    return false;
  }

 private:
  QWidget& widget_;
  std::function<bool()> done_;
};

// Enter in the period dialog, which keeps the period, to the first row painted and to the
// summary of the whole list painted in the status line.
EnterTimes PeriodEnter(CKentoDlg& dlg, const QString& summary) {
  EnterTimes t;
  OverviewPart* list = dlg.Overview();
  const QMetaObject::Connection watch =
      QObject::connect(&list->Rows(), &QAbstractItemModel::modelReset, list, [&] {
        if (t.enter < 0 || t.firstRow >= 0 || list->RowCount() == 0) return;
        list->viewport()->repaint();
        t.firstRow = bench::Now();
      });
  // The period kept gives the same count again, and a label does not paint an unchanged text:
  // the line starts empty, as a period of another count would leave it changed.
  dlg.StatusLine()->setText({});
  PaintWatch status(*dlg.StatusLine(), [&] { return t.enter >= 0 && dlg.StatusLine()->text() == summary; });
  QTimer::singleShot(0, list, [&] {
    auto* period = qobject_cast<CZeitraum*>(QApplication::activeModalWidget());
    if (!period) return;
    t.enter = bench::Now();
    QTest::keyClick(period, Qt::Key_Return);
  });
  dlg.OnCommand(cmd::ChooseDisplayPeriod);
  WaitForRows(dlg);
  // The status line is painted once the events after the rows are through.
  for (int i = 0; i < 100 && status.painted < 0; ++i) QTest::qWait(1);
  QObject::disconnect(watch);
  t.summary = status.painted;
  return list->RowCount() == kDocuments ? t : EnterTimes{};
}

// The floor of the same: a plain dialog closed by Enter, the query's first screenful in a list,
// and for the settled screen its count and sums in a label, each painted.
class MinimalList {
 public:
  MinimalList(FloorReader& reader, std::string select, std::string sums, size_t screenful)
      : reader_(reader), select_(std::move(select)), sums_(std::move(sums)), screenful_(screenful),
        model_(columns_) {
    view_.setModel(&model_);
    auto* layout = new QVBoxLayout(&window_);
    layout->addWidget(&view_);
    layout->addWidget(&status_);
    window_.resize(1000, 600);
    window_.show();
  }
  EnterTimes Enter() {
    EnterTimes t;
    status_.setText({});
    {
      QDialog period;
      QPushButton ok("OK", &period);
      ok.setDefault(true);
      QObject::connect(&ok, &QPushButton::clicked, &period, &QDialog::accept);
      QTimer::singleShot(0, &period, [&] {
        t.enter = bench::Now();
        QTest::keyClick(&period, Qt::Key_Return);
      });
      if (period.exec() != QDialog::Accepted) return {};
    }
    if (reader_.ReadFirst(select_, screenful_, columns_) != long(screenful_)) return {};
    model_.Refilled();
    view_.viewport()->repaint();
    t.firstRow = bench::Now();
    reader_.Drain();
    const double resume = bench::Now();
    if (reader_.Read(sums_, counted_) != 1 || counted_.Columns() < 4) return {};
    status_.setText(QString::fromUtf8(counted_.Text(0, 0).data(), qsizetype(counted_.Text(0, 0).size())) +
                    " Eintr.gef.; GesReSumme:" +
                    QString::fromUtf8(counted_.Text(1, 0).data(), qsizetype(counted_.Text(1, 0).size())));
    status_.repaint();
    // The rest of the rows, read on after the first screenful was taken, is no part of it.
    t.summary = t.firstRow + (bench::Now() - resume);
    return t;
  }

 private:
  FloorReader& reader_;
  std::string select_, sums_;
  size_t screenful_;
  bench::FloorColumns columns_, counted_;
  BufferModel model_;
  QWidget window_;
  QTreeView view_;
  QLabel status_;
};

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
      std::string sql, sums;
      void SqlStatementRan(const std::string& s) override {
        if (s.rfind("SELECT COUNT(*)", 0) == 0)
          sums = s;
        else if (s.rfind("SELECT", 0) == 0 && s.find(" FROM protadr") != std::string::npos)
          sql = s;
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
    if (!kEnterOnly) {
      bench::CompareSideBySide(work, api + ", the SELECT alone into kept buffers", "ms", kRounds,
                               [&] { return Refill(dlg); },
                               [&] { return SelectAlone(reader, sql, columns); });
      bench::CompareSideBySide(work, api + " + buffers, model and running sums", "ms", kRounds,
                               [&] { return Refill(dlg); }, [&] {
                                 return SelectModelAndSums(reader, sql, columns, model,
                                                           position("EBETRAG"), position("BEZAM"));
                               });
    }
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
    const QString summary = dlg.StatusLine()->text();
    const size_t screenful = size_t(std::clamp(
        dlg.Overview()->viewport()->height() / std::max(1, dlg.Overview()->fontMetrics().height()) + 2, 16, 200));
    MinimalList minimal(reader, sql, seen.sums, screenful);
    // One Enter of each side gives both figures of a round.
    std::vector<EnterTimes> ours, floor;
    for (int i = 0; i < std::max(kRounds, bench::kLeastRounds); ++i) {
      ours.push_back(PeriodEnter(dlg, summary));
      floor.push_back(minimal.Enter());
    }
    auto compare = [&](const std::string& what, double (EnterTimes::*figure)() const,
                       const std::string& floorName) {
      size_t a = 0, b = 0;
      return bench::CompareSideBySide(what + ", " + std::to_string(kDocuments) + " documents, " + e.name,
                                      floorName, "ms", int(ours.size()),
                                      [&] { return (ours[a++].*figure)(); },
                                      [&] { return (floor[b++].*figure)(); });
    };
    bench::NoteTimeGoal(compare("Enter in the period dialog to the first row shown",
                                &EnterTimes::ToFirstRow,
                                "minimal list, the query's first screenful (" + api + ")"),
                        50, "ms", "the list's first screenful and its paint");
    compare("Enter in the period dialog to the count and sums shown", &EnterTimes::ToSettled,
            "minimal list, first screenful, then the count and sums");
    dlg.hide();
  }
  std::filesystem::remove_all(g_folder);
  return 0;
}
