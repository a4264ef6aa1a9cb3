// Wall time from starting a program to its window: kalvo on a fresh data folder seeded from the
// start data, and on a data folder whose store holds 20000 documents of this year, each against a
// program that shows one plain QDialog, in turns. With QT_QPA_PLATFORM=xcb and a DISPLAY (e.g.
// Xvfb; bench/run-all.sh starts one) the runs give the time until the window is on the screen and
// until all of it is painted; always the time until it answers on its instance channel, which for
// kalvo comes after the overview's refill that follows the first paint. The online window's web
// engine starts after that, so the same runs also give the time until its first page runs.
// Runs of their own press Escape as soon as the window is on the screen and give the time until
// it is taken: kalvo asks whether to end, the plain dialog ends.
// Last, an unattended run that ends by itself (-I1 -N -E -G, an invoice of 10 lines from a
// template, saved and printed to two PDF files) against the plain dialog started and ended, and
// against its floor: invoice_floor, a widgets application, saving the same rows into the same
// store, drawing both files directly (their texts where ours puts them, read back from ours'
// files with pdftotext), setting the output mark and appending the run's event-log entries.
// Prints medians, spread and ratio. Rounds: the first argument or KALVO_BENCH_ROUNDS (7, at
// least 5); documents: KALVO_BENCH_STARTUP_DOCS (20000).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <sqlite3.h>
#ifdef KALVO_BENCH_XCB
#include <xcb/xcb.h>
#endif

#include <ctime>
#include <string>

#include "bench/support/SideBySide.h"
#include "platform/InstanceChannel.h"

namespace {

// The processes a process started (its threads' children).
std::vector<qint64> ChildrenOf(qint64 pid) {
  std::vector<qint64> children;
  const QString tasks = QString("/proc/%1/task").arg(pid);
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(tasks + "/" + task + "/children");
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& id : f.readAll().split(' '))
      if (id.trimmed().toLongLong() > 0) children.push_back(id.trimmed().toLongLong());
  }
  return children;
}

bool IsEngineProcess(qint64 pid) {
  QFile f(QString("/proc/%1/comm").arg(pid));
  return f.open(QIODevice::ReadOnly) && f.readAll().startsWith("QtWebEngine");
}

// The engine runs a page once one of its helpers has started a process of its own.
bool EnginePageProcessRuns(qint64 pid) {
  for (qint64 helper : ChildrenOf(pid))
    if (IsEngineProcess(helper))
      for (qint64 page : ChildrenOf(helper))
        if (IsEngineProcess(page)) return true;
  return false;
}

#ifdef KALVO_BENCH_XCB
// Whether a top-level window of the process is mapped on the X display.
class WindowWatch {
 public:
  WindowWatch() {
    if (!std::getenv("DISPLAY") || qgetenv("QT_QPA_PLATFORM") != "xcb") return;
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) {
      xcb_disconnect(c_);
      c_ = nullptr;
      return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const char name[] = "_NET_WM_PID";
    auto* reply = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, sizeof name - 1, name), nullptr);
    if (reply) pidAtom_ = reply->atom;
    free(reply);
  }
  ~WindowWatch() {
    if (c_) xcb_disconnect(c_);
  }
  bool Active() const { return c_ && pidAtom_; }
  bool Shown(qint64 pid) { return ShownWindow(pid) != 0; }
  // Escape pressed and released in the process's window, as the X server hands a key to it.
  bool PressEscape(qint64 pid) {
    const xcb_window_t w = ShownWindow(pid);
    const xcb_keycode_t code = EscapeKeycode();
    if (!w || !code) return false;
    for (uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
      xcb_key_press_event_t key{};
      key.response_type = type;
      key.detail = code;
      key.time = XCB_CURRENT_TIME;
      key.root = root_;
      key.event = w;
      key.same_screen = 1;
      xcb_send_event(c_, 0, w, type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                     reinterpret_cast<const char*>(&key));
    }
    return xcb_flush(c_) > 0;
  }
  // All of the process's window is drawn: each patch of a grid over it holds a pixel that is not
  // black (a mapped window nothing has drawn into yet shows black on Xvfb, and a window drawn
  // only in part keeps black patches).
  bool Painted(qint64 pid) {
    const xcb_window_t w = ShownWindow(pid);
    if (!w) return false;
    auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
    if (!g) return false;
    const int width = g->width, height = g->height;
    free(g);
    constexpr int kGrid = 4, kPatch = 8;
    // All requests first, then the answers: one round trip per look.
    std::vector<xcb_get_image_cookie_t> asked;
    for (int row = 0; row < kGrid; ++row)
      for (int column = 0; column < kGrid; ++column) {
        const int x = std::max(0, (2 * column + 1) * width / (2 * kGrid) - kPatch / 2);
        const int y = std::max(0, (2 * row + 1) * height / (2 * kGrid) - kPatch / 2);
        asked.push_back(xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, w, int16_t(x), int16_t(y),
                                      uint16_t(std::min(kPatch, width)),
                                      uint16_t(std::min(kPatch, height)), ~0u));
      }
    bool all = true;
    for (xcb_get_image_cookie_t cookie : asked) all = PatchDrawn(cookie) && all;
    return all;
  }

 private:
  bool PatchDrawn(xcb_get_image_cookie_t cookie) {
    auto* image = xcb_get_image_reply(c_, cookie, nullptr);
    if (!image) return false;
    const uint8_t* data = xcb_get_image_data(image);
    const int length = xcb_get_image_data_length(image);
    bool drawn = false;
    for (int i = 0; !drawn && i + 4 <= length; i += 4) drawn = (data[i] | data[i + 1] | data[i + 2]) != 0;
    free(image);
    return drawn;
  }

  xcb_keycode_t EscapeKeycode() {
    constexpr xcb_keysym_t kEscape = 0xff1b;
    const xcb_setup_t* setup = xcb_get_setup(c_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* map = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, uint8_t(count)), nullptr);
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    const int perCode = map->keysyms_per_keycode;
    xcb_keycode_t code = 0;
    for (int i = 0; !code && i < count * perCode; ++i)
      if (syms[i] == kEscape) code = xcb_keycode_t(setup->min_keycode + i / perCode);
    free(map);
    return code;
  }

  xcb_window_t ShownWindow(qint64 pid) {
    if (!Active()) return 0;
    auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
    if (!tree) return 0;
    xcb_window_t shown = 0;
    xcb_window_t* w = xcb_query_tree_children(tree);
    for (int i = 0; !shown && i < xcb_query_tree_children_length(tree); ++i) {
      auto* a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w[i]), nullptr);
      const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
      free(a);
      if (!viewable) continue;
      auto* p = xcb_get_property_reply(
          c_, xcb_get_property(c_, 0, w[i], pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
      if (p && xcb_get_property_value_length(p) == 4 &&
          *static_cast<uint32_t*>(xcb_get_property_value(p)) == uint32_t(pid))
        shown = w[i];
      free(p);
    }
    free(tree);
    return shown;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  xcb_atom_t pidAtom_ = 0;
};
#else
class WindowWatch {
 public:
  bool Active() const { return false; }
  bool Shown(qint64) { return false; }
  bool Painted(qint64) { return false; }
  bool PressEscape(qint64) { return false; }
};
#endif

WindowWatch& Watch() {
  static WindowWatch watch;
  return watch;
}

struct Start {
  double shown = -1;    // the window is on the screen (with an X display)
  double painted = -1;  // and all of it is drawn
  double window = -1;  // the window answers
  double engine = -1;  // the online window's engine runs its first page (when asked)
  double key = -1;     // Escape, pressed once the window is on the screen, is taken (when asked)
};

enum class Ask { Window, Engine, Key };

// Escape is taken when the window asks whether to end (its prompt goes to the transcript, where
// other messages of the start-up may be before it) or goes, as the plain dialog's does.
bool EscapeTaken(qint64 pid, const QString& transcript) {
  QFile f(transcript);
  if (f.open(QIODevice::ReadOnly) && f.readAll().contains("Programm wirklich beenden")) return true;
  return !Watch().Shown(pid);
}

Start TimeToStart(const QString& program, const QString& home, Ask ask) {
  const bool engine = ask == Ask::Engine;
  QString channel = QString("kalvo-bench-%1").arg(QCoreApplication::applicationPid());
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", env.value("QT_QPA_PLATFORM", "offscreen"));
  env.insert("KALVO_INSTANCE_CHANNEL", channel);
  env.insert("HOME", home);
  const QString transcript = home + "/prompts.txt";
  QFile::remove(transcript);
  env.insert("KALVO_PROMPT_TRANSCRIPT", transcript);  // never wait on a dialog
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(home);
  auto start = std::chrono::steady_clock::now();
  auto since = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  p.start(program, {});
  Start s;
  for (int i = 0; Watch().Active() && i < 5000; ++i) {
    if (Watch().Shown(p.processId())) {
      s.shown = since();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (ask == Ask::Key) {
    const bool pressed = s.shown >= 0 && Watch().PressEscape(p.processId());
    for (int i = 0; pressed && i < 10000; ++i) {
      if (EscapeTaken(p.processId(), transcript)) {
        s.key = since();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Unanswered, the program is ended below all the same.
    static_cast<void>(kalvo::SendInstanceRequest("COMMAND 57665", 2000, channel.toStdString()));
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(2000);
    return s;
  }
  for (int i = 0; s.shown >= 0 && i < 5000; ++i) {
    if (Watch().Painted(p.processId())) {
      s.painted = since();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 2000; ++i) {
    if (kalvo::SendInstanceRequest("PING", 50, channel.toStdString())) {
      s.window = since();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int i = 0; engine && s.window >= 0 && i < 7500; ++i) {
    if (EnginePageProcessRuns(p.processId())) {
      s.engine = since();
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Unanswered, the program is ended below all the same.
  static_cast<void>(kalvo::SendInstanceRequest("COMMAND 57665", 2000, channel.toStdString()));
  if (!p.waitForFinished(5000)) p.kill();
  p.waitForFinished(2000);
  return s;
}

double TimeToWindow(const QString& program, const QString& home) {
  return TimeToStart(program, home, Ask::Window).window;
}

// Wall time from the start to the end of a run that ends by itself; negative when it did not
// end within 30 s or did not end with exit code 0.
double TimeToEnd(const QString& program, const QString& home, const QStringList& args) {
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", env.value("QT_QPA_PLATFORM", "offscreen"));
  env.insert("KALVO_INSTANCE_CHANNEL", QString("kalvo-bench-end-%1").arg(QCoreApplication::applicationPid()));
  env.insert("HOME", home);
  env.insert("KALVO_PROMPT_TRANSCRIPT", home + "/prompts.txt");
  QDir(home).mkpath("printed");
  env.insert("KALVO_PRINTER_PDF_FOLDER", home + "/printed/");
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(home);
  const auto start = std::chrono::steady_clock::now();
  p.start(program, args);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished(2000);
    return -1;
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? ms : -1;
}

// An invoice template of 10 lines for the start data's customer 3.
QString WriteInvoiceTemplate(const QString& home) {
  const QString path = home + "/VORLAGE3.QZR";
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return {};
  QByteArray text = "0\r\n0\r\n0\r\n14\r\n1\r\n0\r\n\r\n1\r\n\r\n\r\n\r\n";
  for (int i = 1; i <= 10; ++i)
    text += QByteArray::number(i) + "\tP-" + QByteArray::number(i) + "\tProdukt " +
            QByteArray::number(i) + "\t20\t9.50\t" + QByteArray::number(i * 9.5, 'f', 2) + "\t\t\r\n";
  return f.write(text) == text.size() ? path : QString();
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

// The texts of ours' two PDF files as invoice_floor reads them: page (0 the slip page's file,
// 1 the other), left, top and height in points, and the line's words; false when pdftotext is
// missing or the files are not there.
bool WriteFloorLayout(const QString& printed, const QString& layout) {
  const QStringList files = QDir(printed).entryList({"Rechnung*.pdf"}, QDir::Files, QDir::Name);
  const QString first = files.filter(QRegularExpression("^Rechnung[0-9]+\\.pdf$")).value(0);
  if (first.isEmpty()) return false;
  const QString second = QString(first).replace(".pdf", "FortS.pdf");
  QByteArray out;
  int page = 0;
  for (const QString& file : {first, second}) {
    QProcess text;
    text.start("pdftotext", {"-bbox-layout", printed + "/" + file, "-"});
    if (!text.waitForFinished(30000) || text.exitStatus() != QProcess::NormalExit ||
        text.exitCode() != 0)
      return false;
    QXmlStreamReader xml(text.readAllStandardOutput());
    QStringList words;
    QString box;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isStartElement() && xml.name() == u"line") {
        const auto a = xml.attributes();
        const double top = a.value("yMin").toDouble();
        box = QString("%1\t%2\t%3\t%4\t").arg(page).arg(a.value("xMin").toDouble()).arg(top).arg(
            a.value("yMax").toDouble() - top);
        words.clear();
      } else if (xml.isStartElement() && xml.name() == u"word") {
        words << xml.readElementText();
      } else if (xml.isEndElement() && xml.name() == u"line") {
        out += (box + words.join(' ') + "\n").toUtf8();
      }
    }
    if (xml.hasError()) return false;
    ++page;
  }
  QFile f(layout);
  return !out.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString bin = QCoreApplication::applicationDirPath();
  const int runs = std::max(kalvo::bench::kLeastRounds,
                            argc > 1 ? std::atoi(argv[1]) : kalvo::bench::EnvCount("KALVO_BENCH_ROUNDS", 7));
  const int documents = kalvo::bench::EnvCount("KALVO_BENCH_STARTUP_DOCS", 20000);
  // A new data folder each time: the seeding is part of a first start. One run of each side per
  // round gives all figures of that round.
  std::vector<Start> firstOurs, firstFloor;
  for (int i = 0; i < runs; ++i) {
    QTemporaryDir home, floorHome;
    firstOurs.push_back(TimeToStart(bin + "/kalvo", home.path(), Ask::Window));
    firstFloor.push_back(TimeToStart(bin + "/minimal_dialog", floorHome.path(), Ask::Window));
  }
  auto compareRuns = [&](const std::vector<Start>& ours, const std::vector<Start>& floor,
                         const std::string& work, double Start::*ourFigure,
                         double Start::*floorFigure) {
    size_t a = 0, b = 0;
    return kalvo::bench::CompareSideBySide(
        work, "minimal dialog", "ms", runs, [&] { return ours[a++].*ourFigure; },
        [&] { return floor[b++].*floorFigure; });
  };
  // What comes before the first paint, in a profile of a first start (perf, samples of the
  // window's thread): the main dialog built, its controls' fonts loaded through fontconfig, a
  // quarter; QApplication and the xcb platform a tenth; the dynamic loader a seventh; the program
  // icon drawn; the start's own steps (data folder, profile, lists) an eighth.
  const std::string beforePaint =
      "building the main window before its first paint (its controls and their fonts, "
      "QApplication on xcb, the dynamic loader, the program icon), which a plain dialog does not";
  if (Watch().Active())
    kalvo::bench::NoteGoal(
        compareRuns(firstOurs, firstFloor, "start-up to the window painted, first start",
                    &Start::painted, &Start::painted),
        1.5, beforePaint);
  compareRuns(firstOurs, firstFloor, "start-up to the window, first start", &Start::window,
              &Start::window);
  QTemporaryDir filled;
  if (TimeToWindow(bin + "/kalvo", filled.path()) < 0 || !FillStore(filled.path(), documents)) {
    std::printf("the store could not be filled\n");
    return 1;
  }
  // One run of each side per round gives all figures of that round.
  std::vector<Start> ours, floor;
  for (int i = 0; i < runs; ++i) {
    ours.push_back(TimeToStart(bin + "/kalvo", filled.path(), Ask::Engine));
    QTemporaryDir home;
    floor.push_back(TimeToStart(bin + "/minimal_dialog", home.path(), Ask::Window));
  }
  // The first key in runs of their own: Escape would end the figures above.
  std::vector<Start> oursKey, floorKey;
  for (int i = 0; Watch().Active() && i < runs; ++i) {
    oursKey.push_back(TimeToStart(bin + "/kalvo", filled.path(), Ask::Key));
    QTemporaryDir home;
    floorKey.push_back(TimeToStart(bin + "/minimal_dialog", home.path(), Ask::Key));
  }
  auto compare = [&](const std::string& work, double Start::*ourFigure, double Start::*floorFigure) {
    compareRuns(ours, floor, work, ourFigure, floorFigure);
  };
  const std::string docs = std::to_string(documents) + " documents";
  if (Watch().Active()) {
    compare("start-up to the window shown, " + docs, &Start::shown, &Start::shown);
    compare("start-up to the window painted, " + docs, &Start::painted, &Start::painted);
  }
  compare("start-up to the window, " + docs, &Start::window, &Start::window);
  compare("same runs, to the online window's engine up", &Start::engine, &Start::window);
  if (Watch().Active())
    kalvo::bench::NoteGoal(
        compareRuns(oursKey, floorKey,
                    "first key taken (Escape once the window is on the screen), " + docs,
                    &Start::key, &Start::key),
        1.3, "the first paint, right after which the key is taken; before it, " + beforePaint);

  QTemporaryDir unattended;
  const QString tpl = WriteInvoiceTemplate(unattended.path());
  if (tpl.isEmpty() || TimeToEnd(bin + "/kalvo", unattended.path(), {"-I1", "-N", "-E"}) < 0) {
    std::printf("the unattended run could not be prepared\n");
    return 1;
  }
  kalvo::bench::CompareSideBySide(
      "unattended invoice of 10 lines (-I1 -N -E -G)", "minimal dialog started and ended", "ms",
      runs, [&] { return TimeToEnd(bin + "/kalvo", unattended.path(), {"-I1", "-N", "-E", "-G3;" + tpl}); },
      [&] {
        QTemporaryDir home;
        return TimeToEnd(bin + "/minimal_dialog", home.path(), {"-E"});
      });
  // The floor writes into the same store; the driver runs it with synchronous=NORMAL
  // (DocumentStoreBench prints the setting it finds).
  const QString layout = unattended.path() + "/floor-layout.txt";
  if (!QFile::exists(bin + "/invoice_floor") || !WriteFloorLayout(unattended.path() + "/printed", layout)) {
    std::printf("the invoice's floor could not be prepared (invoice_floor, pdftotext)\n");
    return 0;
  }
  QDir(unattended.path()).mkpath("floor");
  const QString store = unattended.path() + "/kalvo/dokumente.db";
  // The workstation's event-log table, which the floor's entries go into as well.
  const QStringList logs = QDir(unattended.path() + "/kalvo").entryList({"*.xxd"}, QDir::Files);
  if (logs.size() != 1) {
    std::printf("the invoice's floor could not be prepared (the event-log table)\n");
    return 0;
  }
  const QString eventLog = unattended.path() + "/kalvo/" + logs.front();
  const kalvo::bench::Figures unattendedFigures = kalvo::bench::CompareSideBySide(
      "unattended invoice of 10 lines (-I1 -N -E -G)", "same save and both PDFs directly", "ms",
      runs, [&] { return TimeToEnd(bin + "/kalvo", unattended.path(), {"-I1", "-N", "-E", "-G3;" + tpl}); },
      [&] {
        return TimeToEnd(bin + "/invoice_floor", unattended.path(),
                         {store, "NORMAL", unattended.path() + "/kalvo", layout,
                          unattended.path() + "/floor", eventLog});
      });
  kalvo::bench::NoteGoal(unattendedFigures, 1.3,
                         "the dynamic loader (a fifth of the run in a profile): the program loads "
                         "60 libraries against the floor's 49, Qt Network with Kerberos for the "
                         "instance channel, Qt Print Support and the ODBC driver manager; the PDF "
                         "output, two fifths, is the floor's own");
  return 0;
}
