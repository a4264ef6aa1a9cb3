// Wall time from starting a program to its shown window answering on its instance channel:
// kalvo on a fresh data folder seeded from the start data, and on a data folder whose store
// holds 20000 documents of this year, each against a program that shows one plain QDialog, in
// turns. Prints medians, spread and ratio. Rounds: the first argument or KALVO_BENCH_ROUNDS (7);
// documents: KALVO_BENCH_STARTUP_DOCS (20000).
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include <ctime>
#include <string>

#include "bench/support/SideBySide.h"
#include "platform/InstanceChannel.h"

namespace {

double TimeToWindow(const QString& program, const QString& home) {
  QString channel = QString("kalvo-bench-%1").arg(QCoreApplication::applicationPid());
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", env.value("QT_QPA_PLATFORM", "offscreen"));
  env.insert("KALVO_INSTANCE_CHANNEL", channel);
  env.insert("HOME", home);
  env.insert("KALVO_PROMPT_TRANSCRIPT", home + "/prompts.txt");  // never wait on a dialog
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(home);
  auto start = std::chrono::steady_clock::now();
  p.start(program, {});
  double ms = -1;
  for (int i = 0; i < 2000; ++i) {
    if (kalvo::SendInstanceRequest("PING", 50, channel.toStdString())) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kalvo::SendInstanceRequest("COMMAND 57665", 2000, channel.toStdString());
  if (!p.waitForFinished(5000)) p.kill();
  p.waitForFinished(2000);
  return ms;
}

// The documents of this year in the data folder's store, as the overview shows them at start.
bool FillStore(const QString& home, int documents) {
  const std::string file = (home + "/kalvo/dokumente.db").toStdString();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return false;
  std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  const long long year = now.tm_year + 1900;
  const std::string n = std::to_string(documents), y = std::to_string(year);
  const std::string sql =
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + n +
      ") INSERT INTO protadr (DOCTYPE, DOCNR, DOCDATUM, DOCZEIT, NAME1, NAME2, STRASSE, PLZ, ORT, "
      "LAND, KUNDENNR, EBETRAG, SEBETRAG, BEZAM, BEZAHLTU, VERSAND, STORNO, AUSGABE, KOPIEVER, "
      "MAHNUNG) SELECT CASE WHEN i % 10 < 6 THEN 0 ELSE 6 END, " + y + "00000 + i, " + y +
      "0000 + (1 + i % 12) * 100 + 1 + i % 28, 101500, 'Kunde ' || (i % 997), 'Firma', "
      "'Hauptstraße 1', '1010', 'Wien', 43, i % 997, 100 + i % 50, 0, 0, 0, 1, 0, 0, 0, 0 FROM n";
  const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString bin = QCoreApplication::applicationDirPath();
  const int runs = argc > 1 ? std::atoi(argv[1]) : kalvo::bench::EnvCount("KALVO_BENCH_ROUNDS", 7);
  const int documents = kalvo::bench::EnvCount("KALVO_BENCH_STARTUP_DOCS", 20000);
  auto minimal = [&] {
    QTemporaryDir home;
    return TimeToWindow(bin + "/minimal_dialog", home.path());
  };
  // A new data folder each time: the seeding is part of a first start.
  kalvo::bench::CompareSideBySide(
      "start-up to the window, first start", "minimal dialog", "ms", runs,
      [&] {
        QTemporaryDir home;
        return TimeToWindow(bin + "/kalvo", home.path());
      },
      minimal);
  QTemporaryDir filled;
  if (TimeToWindow(bin + "/kalvo", filled.path()) < 0 || !FillStore(filled.path(), documents)) {
    std::printf("the store could not be filled\n");
    return 1;
  }
  kalvo::bench::CompareSideBySide(
      "start-up to the window, " + std::to_string(documents) + " documents", "minimal dialog", "ms",
      runs, [&] { return TimeToWindow(bin + "/kalvo", filled.path()); }, minimal);
  return 0;
}
