#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <regex>
#include <thread>

#include "DbfDump.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageList.h"
#include "core/ProgramEnd.h"
#include "core/config/ConfigValues.h"
#include "core/log/EventLog.h"
#include "core/log/LogMail.h"
#include "core/log/LogQueue.h"
#include "support/StandInServices.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::DumpDbf;
using kalvo::test::Str;

class EventLogTest : public kalvo::test::KalvoTest {
 protected:
  // The data folder has to be set before the program changes into it. The workstation name
  // determines the table's name, werkstatt1.xx giving werkstatt1.xxd, so it must be in place
  // before a test starts the log.
  void SetUp() override {
    KalvoTest::SetUp();
    FixClock(20260314, 90507);
    Paths().dataFolder = Dir().Path();
    ASSERT_TRUE(ChangeToDataFolder());
    Paths().workstationId = "werkstatt1.xx";
    Paths().currentConfigPath = "buero.cfg";
    // Takes the place of ending the process: the code is recorded and the call returns, so a test
    // can go on and count how often the end was asked for.
    services_.programEnd = [this](int code) { endCodes_.push_back(code); };
  }
  std::string TableFile() { return Dir().File("werkstatt1.xxd"); }
  // Starts the Python reader anew on each call and reads what is in the file, not the log's
  // memory. A failed read gives an empty array, which is why the tests check the size before they
  // index.
  QJsonArray Records() { return DumpDbf(TableFile())["records"].toArray(); }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    // Column 4 is TEXT, after ID, CLIENT, CONFIG and DOCNR.
    for (const auto& r : Records()) texts.push_back(Str(r.toArray()[4]));
    return texts;
  }
  std::vector<int> endCodes_;
  kalvo::test::StandInServices services_;
};

TEST_F(EventLogTest, FirstStartWritesATableAnotherReaderReads) {
  // The start writes "Programm wurde gestartet" as record 1, so the first entry of a test gets
  // number 2.
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  EXPECT_EQ(Paths().logTableName, "werkstatt1.xxd");
  EXPECT_EQ(LogRecordCount(), 1);
  Paths().currentConfigPath = "/daten/profile/buchhaltung/jahresabschluss.cfg";  // 46 characters
  // The clock moves on between the entries to show that each carries the time of its own writing,
  // not that of the start.
  FixClock(20261231, 235959);
  EXPECT_EQ(WriteLogEntry(202600017, "Rechnung an 'Jörg Größinger' wurde gespeichert (Übergabe)"),
            2);
  EXPECT_EQ(WriteLogEntry(11111111, std::string(100, 'x')), 3);
  EXPECT_EQ(WriteLogEntry(-5, "€ und ß"), 4);

  QJsonObject d = DumpDbf(TableFile());
  ASSERT_FALSE(d.isEmpty());
  EXPECT_EQ(Str(d["encoding"]), "cp1252");
  // The widths add up to 10 + 10 + 25 + 10 + 80 + 19 = 154. Longer values are cut: the workstation
  // to 10 characters, the profile path to 25, the text to 80.
  EXPECT_EQ(d["fields"].toArray(),
            (QJsonArray{QJsonArray{"ID", "N", 10, 0}, QJsonArray{"CLIENT", "C", 10, 0},
                        QJsonArray{"CONFIG", "C", 25, 0}, QJsonArray{"DOCNR", "N", 10, 0},
                        QJsonArray{"TEXT", "C", 80, 0}, QJsonArray{"DATETIME", "C", 19, 0}}));
  QJsonArray r = d["records"].toArray();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[0].toArray(), (QJsonArray{1, "werkstatt1", "buero.cfg", 0, "Programm wurde gestartet",
                                        "14.03.2026 09:05:07"}));
  EXPECT_EQ(r[1].toArray(), (QJsonArray{2, "werkstatt1", "/daten/profile/buchhaltun", 202600017,
                                        "Rechnung an 'Jörg Größinger' wurde gespeichert (Übergabe)",
                                        "31.12.2026 23:59:59"}));
  EXPECT_EQ(Str(r[2].toArray()[4]), std::string(80, 'x'));
  EXPECT_EQ(r[2].toArray()[3].toInt(), 11111111);
  EXPECT_EQ(r[3].toArray()[3].toInt(), -5);
  EXPECT_EQ(Str(r[3].toArray()[4]), "€ und ß");
}

TEST_F(EventLogTest, StartUpTrimKeepsTheNewestLogmaxEntries) {
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  // The loop begins at 2 because the start entry is record 1, so the number in the text equals the
  // record's position.
  for (int i = 2; i <= 1000; ++i) WriteLogEntry(i, "Eintrag " + std::to_string(i));
  Config().LOGMAX = 1000;
  TrimLogTableAtStartup();  // exactly LOGMAX: nothing goes
  EXPECT_EQ(LogRecordCount(), 1000);
  for (int i = 1001; i <= 1500; ++i) WriteLogEntry(i, "Eintrag " + std::to_string(i));
  ASSERT_EQ(LogRecordCount(), 1500);

  // A restart: the table is opened again and trimmed after the profile load.
  CloseLogTable();
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  ASSERT_EQ(LogRecordCount(), 1501);
  // The restart added record 1501, so the trim to 1000 drops the oldest 501. Entry 502 comes
  // first, entry 1500 stands at index 998 and the new start entry is last.
  TrimLogTableAtStartup();
  EXPECT_EQ(LogRecordCount(), 1000);
  std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 1000u);
  EXPECT_EQ(texts.front(), "Eintrag 502");
  EXPECT_EQ(texts[998], "Eintrag 1500");
  EXPECT_EQ(texts.back(), "Programm wurde gestartet");
}

TEST_F(EventLogTest, AClosedTableIsReportedReopenedAndStillTakesTheEntry) {
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  CloseLogTable();
  // The entry is not lost: the log reports the failure, opens the table again and writes it as
  // record 2, after the start entry.
  EXPECT_EQ(WriteLogEntry(7, "nach dem Schließen"), 2);
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, PromptKind::SystemOk);
  EXPECT_EQ(t[0].text, "Fehler beim Schreiben von Log-Infos! Datei: werkstatt1.xxd");
  EXPECT_TRUE(IsLogTableOpen());

  // Its file gone as well: made anew, and the entry is its first record.
  CloseLogTable();
  // With the file gone there is nothing to reopen. The log makes a new table, without a start
  // entry, so the entry gets number 1.
  ASSERT_EQ(::unlink(TableFile().c_str()), 0);
  EXPECT_EQ(WriteLogEntry(8, "nach dem Löschen"), 1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"nach dem Löschen"}));
  EXPECT_TRUE(endCodes_.empty());
}

// A table cut short behind the log's back after it took entries: the next entry is still
// written, into the table made whole again, and the failure is said once.
TEST_F(EventLogTest, ATableCutShortAfterItsLastEntryIsMadeWholeAndTakesTheNext) {
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  ASSERT_EQ(WriteLogEntry(1, "vorher"), 2);
  // Three bytes are less than the 32-byte start of a dBASE header, so no earlier entry can be read
  // from what is left.
  ASSERT_EQ(::truncate(TableFile().c_str(), 3), 0);
  // The entry's number is left open, since it depends on what the log writes before it while
  // making the table whole. Only success and the last text are pinned.
  EXPECT_GT(WriteLogEntry(2, "danach"), 0);
  int failures = 0;
  for (const auto& p : Prompter().Transcript())
    failures += p.text == "Fehler beim Schreiben von Log-Infos! Datei: werkstatt1.xxd";
  EXPECT_EQ(failures, 1) << ::testing::PrintToString(Texts());
  const std::vector<std::string> texts = Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "danach");
  EXPECT_TRUE(endCodes_.empty());
}

TEST_F(EventLogTest, ADamagedTableIsRepairedAtTheStartAndLosesNoLaterEntry) {
  // The record layout of the log: header 32 + 6 x 32 + 1 bytes, records 1 + 154 bytes.
  constexpr size_t kHeader = 225, kRecord = 155;
  struct Case {
    const char* damage;
    std::function<void(std::string& bytes)> apply;
    std::vector<std::string> kept;   // the entries before the damage that survive it
    std::vector<std::string> notes;  // the repair entries; none when nothing is repaired
    bool copyKept;                   // the damaged original lies beside the table
  };
  auto setCount = [](std::string& b, uint32_t n) {
    for (int i = 0; i < 4; ++i) b[size_t(4 + i)] = char(n >> (8 * i));
  };
  const std::vector<std::string> all = {"Programm wurde gestartet", "eins", "zwei"};
  // The damage is measured against 3 entries. The cut leaves 225 + 2 x 155 + 50 bytes, so two
  // whole records survive and the note says 2 instead of 3. A file emptied by a crash is simply
  // made anew: no note, no message and no copy.
  const std::vector<Case> cases = {
      {"count beyond the file", [&](std::string& b) { setCount(b, 40); }, all,
       {"Protokolldatei repariert: 3 Einträge statt 40 laut Dateikopf"}, false},
      {"cut inside the third record", [&](std::string& b) { b.resize(kHeader + 2 * kRecord + 50); },
       {"Programm wurde gestartet", "eins"},
       {"Protokolldatei repariert: 2 Einträge statt 3 laut Dateikopf",
        "Protokolldatei repariert: Original aufbewahrt als 'werkstatt1.xxd.defekt'"},
       true},
      // Trusted, this header length cut the last entry and read the others shifted.
      {"header length changed",
       [&](std::string& b) { b[8] = char((kHeader + 100) & 0xFF), b[9] = char((kHeader + 100) >> 8); },
       all,
       {"Protokolldatei repariert: Kopflänge 225 statt 325 laut Dateikopf",
        "Protokolldatei repariert: Original aufbewahrt als 'werkstatt1.xxd.defekt'"},
       true},
      {"left empty by a crash", [](std::string& b) { b.clear(); }, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    ::unlink(TableFile().c_str());
    ::unlink((TableFile() + ".defekt").c_str());
    ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
    WriteLogEntry(0, "eins");
    WriteLogEntry(0, "zwei");
    CloseLogTable();
    std::string bytes = kalvo::test::ReadBytes(TableFile());
    // Guards the layout constants: 225 + 3 x 155 + 1 = 691 bytes. If a field's width changes, this
    // fails before the cuts below land in the wrong place.
    ASSERT_EQ(bytes.size(), kHeader + 3 * kRecord + 1);
    c.apply(bytes);
    kalvo::test::WriteBytes(TableFile(), bytes);

    // Forgets what was said so far, so that only the messages of the restart on the damaged file
    // are counted.
    Prompter().ClearTranscript();
    ASSERT_EQ(StartEventLog(TellByMessageBox()), 1) << "the start is not blocked";
    // A repair is said to the user too, once, with all it changed.
    std::string said = "Die Protokolldatei 'werkstatt1.xxd' war beschädigt und wurde repariert";
    const char* separator = ": ";
    for (const std::string& note : c.notes) {
      // The message is built from the log notes without their common prefix. For the cut file it
      // ends in "repariert: 2 Einträge statt 3 laut Dateikopf; Original aufbewahrt als
      // 'werkstatt1.xxd.defekt'."
      said += separator + note.substr(std::string("Protokolldatei repariert: ").size());
      separator = "; ";
    }
    const auto shown = Prompter().Transcript();
    ASSERT_EQ(shown.size(), c.notes.empty() ? 0u : 1u);
    if (!c.notes.empty()) EXPECT_EQ(shown[0].text, said + ".");
    for (int i = 1; i <= 3; ++i) WriteLogEntry(i, "danach " + std::to_string(i));
    // The order matters: surviving entries first, then the repair notes, and only then the start
    // entry, because the repair is logged before the start is.
    std::vector<std::string> expected = c.kept;
    expected.insert(expected.end(), c.notes.begin(), c.notes.end());
    for (const char* t : {"Programm wurde gestartet", "danach 1", "danach 2", "danach 3"})
      expected.push_back(t);
    // Read back by the other reader: every entry there, numbered in order, no hole before them.
    EXPECT_EQ(Texts(), expected);
    QJsonArray r = Records();
    for (int i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].toArray()[0].toInt(), i + 1);
    std::string after = kalvo::test::ReadBytes(TableFile());
    EXPECT_EQ(after.size(), kHeader + expected.size() * kRecord + 1);
    // Writing past the real end of a file leaves a gap that reads as zero bytes. Records are
    // filled with blanks and text, so a zero behind the header would mean an append went to a
    // wrong offset.
    EXPECT_EQ(after.find('\0', kHeader), std::string::npos);
    EXPECT_EQ(LogRecordCount(), int(expected.size()));
    EXPECT_EQ(FileExists(TableFile() + ".defekt") != 0, c.copyKept);
    if (c.copyKept) EXPECT_EQ(kalvo::test::ReadBytes(TableFile() + ".defekt"), bytes);
    // Closed so that the next case can delete the file and start from nothing.
    CloseLogTable();
  }
  EXPECT_TRUE(endCodes_.empty());
}

TEST_F(EventLogTest, ATableThatCannotBeMadeOrOpenedEndsTheProgram) {
  // The folder does not exist, so the table cannot be created. The start returns 0 after one
  // message and one request to end the program.
  Paths().dataFolder = Dir().File("fehlt/");
  EXPECT_EQ(StartEventLog(TellByMessageBox()), 0);
  ASSERT_EQ(endCodes_.size(), 1u);
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].kind, PromptKind::SystemOkCancel);
  EXPECT_EQ(t[0].text, "Datei 'werkstatt1.xxd' konnte nicht erstellt werden!");

  // Not a damaged file but one the program cannot open: nothing is moved, the start ends.
  Paths().dataFolder = Dir().Path();
  // A directory in the table's place exists but cannot be opened as a file, which leads to the
  // other message, "geöffnet" instead of "erstellt".
  ASSERT_TRUE(std::filesystem::create_directory(TableFile()));
  Prompter().ClearTranscript();
  EXPECT_EQ(StartEventLog(TellByMessageBox()), 0);
  EXPECT_EQ(endCodes_.size(), 2u);
  EXPECT_EQ(Prompter().Transcript().at(0).text,
            "Datei 'werkstatt1.xxd' konnte nicht geöffnet werden!");
  EXPECT_FALSE(IsLogTableOpen());
  EXPECT_TRUE(std::filesystem::is_directory(TableFile()));
}

// A damaged table ends no start: it is kept beside, a new one takes its place, and that is said
// once, in a message and in the new table's first entry.
TEST_F(EventLogTest, ADamagedTableIsMovedAsideAndANewOneTakesItsPlace) {
  // Six bytes without any dBASE header: there is nothing to repair, so the file is moved aside,
  // unlike the damaged headers that are mended in place.
  kalvo::test::WriteBytes(TableFile(), "kaputt");
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  const std::string said =
      "Die Datei 'werkstatt1.xxd' war beschädigt und wurde als 'werkstatt1.xxd.defekt' "
      "aufbewahrt; eine neue Datei wurde angelegt.";
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, said);
  EXPECT_EQ(kalvo::test::ReadBytes(TableFile() + ".defekt"), "kaputt");
  std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  // The message is longer than the 80 characters of TEXT, so the entry holds only its beginning;
  // rfind with position 0 tests for a prefix.
  EXPECT_EQ(said.rfind(texts[0], 0), 0u) << "the message, cut to the field";
  EXPECT_EQ(texts[1], "Programm wurde gestartet");
  EXPECT_TRUE(endCodes_.empty());

  CloseLogTable();
  Prompter().ClearTranscript();
  // The second start finds the new, sound table, so it neither repeats the message nor makes
  // another copy.
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  EXPECT_TRUE(Prompter().Transcript().empty()) << "said once";
  EXPECT_FALSE(FileExists(TableFile() + ".defekt2"));
}

TEST_F(EventLogTest, ViewerLinesShowTheCurrentProfileOnly) {
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  Paths().currentConfigPath = "/sehr/langer/pfad/zum/profil/privat.cfg";  // 40 characters
  WriteLogEntry(0, "privat");
  Paths().currentConfigPath = "buero.cfg";
  WriteLogEntry(4711, "Büro");

  std::string line;
  EXPECT_EQ(ReadLogLine(3, line), 0);
  // A line is the 19-character stamp, the document number right-aligned to 10, and the text padded
  // to 80, with a blank between them: 19 + 1 + 10 + 1 + 80 = 111 characters. "Büro" therefore gets
  // 76 blanks.
  EXPECT_EQ(line, "14.03.2026 09:05:07       4711 Büro" + std::string(76, ' '));
  EXPECT_EQ(ReadLogLine(1, line), 0);
  EXPECT_EQ(line, "14.03.2026 09:05:07          0 Programm wurde gestartet" + std::string(56, ' '));
  EXPECT_EQ(line.size(), 111u);
  // An entry of another profile is read without error but gives an empty line, so a viewer has to
  // skip empty lines and not take them for the end.
  EXPECT_EQ(ReadLogLine(2, line), 0);
  EXPECT_EQ(line, "");
  Paths().currentConfigPath = "/sehr/langer/pfad/zum/profil/privat.cfg";
  EXPECT_EQ(ReadLogLine(2, line), 0);
  EXPECT_NE(line, "");  // the path cut to 25 still finds its entries
  // Entries are numbered from 1, and there are three. A number outside that range gives a nonzero
  // result and clears the line.
  EXPECT_NE(ReadLogLine(0, line), 0);
  EXPECT_NE(ReadLogLine(4, line), 0);
  EXPECT_EQ(line, "");
}

TEST_F(EventLogTest, EightThreadsQueueAtMostAThousandEntriesWrittenInOrder) {
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i)
        QueueLogEntry(22222222, "Thread " + std::to_string(t) + " Nachricht " + std::to_string(i));
    });
  for (auto& th : threads) th.join();
  // The threads offer 8 x 200 = 1600 entries and nothing is written meanwhile, so the queue ends
  // exactly full and 600 are turned away.
  EXPECT_EQ(QueuedLogEntryCount(), kLogQueueCapacity);
  DrainLogQueue();
  EXPECT_EQ(QueuedLogEntryCount(), 0u);
  EXPECT_TRUE(IsLogTableOpen());

  QJsonArray recs = Records();
  ASSERT_EQ(recs.size(), 1001);
  std::regex whole(R"(Thread ([0-7]) Nachricht (\d+))");
  // Starting at -1 makes 0 the first number expected of a thread. As a full queue refuses new
  // entries and drops no old ones, each thread may lose its tail but has no gap.
  int last[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  for (int i = 1; i < recs.size(); ++i) {
    QJsonArray r = recs[i].toArray();
    EXPECT_EQ(r[0].toInt(), i + 1);
    EXPECT_EQ(r[3].toInt(), 22222222);
    std::smatch m;
    std::string text = Str(r[4]);
    ASSERT_TRUE(std::regex_match(text, m, whole)) << text;
    int t = std::stoi(m[1]), n = std::stoi(m[2]);
    EXPECT_EQ(n, last[t] + 1) << text;  // each thread's entries in its own order, none lost between
    last[t] = n;
  }

  // Room again after the write; with the table closed a flush keeps the queue.
  QueueLogEntry(0, "eins");
  // Unlike DrainLogQueue, a flush closes the table after writing. The second flush finds it
  // closed, writes nothing and leaves "zwei" waiting in the queue.
  EXPECT_EQ(FlushLogQueue(), 0);
  EXPECT_FALSE(IsLogTableOpen());
  QueueLogEntry(0, "zwei");
  EXPECT_EQ(FlushLogQueue(), 0);
  EXPECT_EQ(QueuedLogEntryCount(), 1u);
  EXPECT_EQ(Texts().back(), "eins");
}

TEST_F(EventLogTest, HelpersBelowTheLogReachIt) {
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  // Called on the thread that started the log, the entry is written at once. From another thread
  // it only goes into the queue and reaches the table with the next drain.
  LogToEventLog(17, "Fehler:Datei 'x' kann nicht geöffnet werden!");
  // Joined right away, so the queued entry is certain to be there when the count is checked.
  std::thread([] { LogToEventLog(18, "vom Empfangsthread"); }).join();
  EXPECT_EQ(Texts().back(), "Fehler:Datei 'x' kann nicht geöffnet werden!");
  EXPECT_EQ(QueuedLogEntryCount(), 1u);
  DrainLogQueue();
  EXPECT_EQ(Texts().back(), "vom Empfangsthread");
}

namespace {

// Run only as a child of TwoProcessesAppendingLeaveWholeRecords: a second program writing to the
// same table. A child made by fork alone would inherit the parent's log-sync thread's locks in
// whatever state they were in; a program started afresh is what a second workstation really is.
TEST(EventLogWriter, DISABLED_AppendThousandEntries) {
  // The parent passes the folder and the writer's number, 0 or 1, through the environment. The
  // DISABLED_ prefix keeps this test out of a normal run, where the variables are not set.
  const char* folder = std::getenv("KALVO_TEST_LOG_FOLDER");
  const char* writer = std::getenv("KALVO_TEST_LOG_WRITER");
  ASSERT_TRUE(folder && writer);
  const int c = std::atoi(writer);
  Paths().dataFolder = folder;
  Paths().workstationId = c == 0 ? "fenster.xx" : "automat.xx";
  Paths().currentConfigPath = "buero.cfg";
  // Opens the table directly instead of starting the log, so the child adds no start entry and the
  // total stays at 1 + 2 x 1000 records.
  ASSERT_EQ(OpenLogTable("werkstatt1.xxd", TellByMessageBox()), 1);
  // Each entry ends in 40 letters, a for writer 0 and b for writer 1, so a record mixed from both
  // would fail the parent's pattern.
  for (int i = 0; i < 1000; ++i)
    WriteLogEntry(c + 1, std::string(c == 0 ? "Fenster" : "Automat") + " Eintrag " +
                             std::to_string(i) + " " + std::string(40, char('a' + c)));
  CloseLogTable();
}

}  // namespace

TEST_F(EventLogTest, TwoProcessesAppendingLeaveWholeRecords) {
  ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  // The parent lets go of the table after its start entry, so from here on only the two children
  // write to it.
  CloseLogTable();
  pid_t children[2];
  // Both children are started before either is waited for, so that their appends can overlap.
  for (int c = 0; c < 2; ++c) {
    children[c] = kalvo::test::StartSecondProcess(
        "EventLogWriter.DISABLED_AppendThousandEntries",
        {"KALVO_TEST_LOG_FOLDER=" + Dir().Path(), "KALVO_TEST_LOG_WRITER=" + std::to_string(c)});
    ASSERT_GT(children[c], 0);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // A child killed by a signal has no exit code, so WIFEXITED is asked first. A failed assertion
    // in the child shows up here as a nonzero code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  QJsonObject d = DumpDbf(TableFile());
  EXPECT_EQ(d["numrecords"].toInt(), 2001);
  QJsonArray recs = d["records"].toArray();
  ASSERT_EQ(recs.size(), 2001);
  std::regex whole(R"((Fenster|Automat) Eintrag (\d+) (a{40}|b{40}))");
  // Holds the next entry number expected from each writer. The two may interleave freely, but each
  // one's own entries must come in order and without a gap up to 999.
  int next[2] = {0, 0};
  for (int i = 1; i < recs.size(); ++i) {
    QJsonArray r = recs[i].toArray();
    EXPECT_EQ(r[0].toInt(), i + 1);  // numbered under the lock: no two records share an ID
    std::smatch m;
    std::string text = Str(r[4]);
    ASSERT_TRUE(std::regex_match(text, m, whole)) << text;
    int c = m[1] == "Fenster" ? 0 : 1;
    EXPECT_EQ(r[3].toInt(), c + 1);
    EXPECT_EQ(Str(r[1]), c == 0 ? "fenster.xx" : "automat.xx");
    EXPECT_EQ(m[3].str()[0], char('a' + c));
    EXPECT_EQ(std::stoi(m[2]), next[c]++);
  }
  EXPECT_EQ(next[0], 1000);
  EXPECT_EQ(next[1], 1000);
}

TEST_F(EventLogTest, TheLogTableMailIsAddressedFromTheProfile) {
  Config().SMTPSERVER = "127.0.0.1";
  Config().ABSENDEREMAIL = "buero@example.org";
  Config().BCCEMAIL = "kopie@example.org";
  const LogMail mail = LogMailFor("hilfe@example.org", "werkstatt1.xxd");
  EXPECT_EQ(mail.server, "127.0.0.1");
  EXPECT_EQ(mail.sender, "buero@example.org");
  EXPECT_EQ(mail.recipient, "hilfe@example.org");
  EXPECT_EQ(mail.blindCopy, "kopie@example.org");
  EXPECT_EQ(mail.subject, "Protokolldatei");
  EXPECT_EQ(mail.body, "...");
  // A bare file name is completed with the data folder, while an absolute path, as in the last
  // check, stays as it is.
  EXPECT_EQ(mail.attachmentPath, Dir().File("werkstatt1.xxd"));
  EXPECT_EQ(LogMailFor("hilfe@example.org", "/tmp/x.xxd").attachmentPath, "/tmp/x.xxd");
}
