// The output routine on real CUPS queues of the throw-away scheduler the test script starts
// (scripts/cups-test-server.sh): what reaches the queue, where it lands on the sheet, and that
// only a job CUPS took in full counts as printed.
#include <gtest/gtest.h>

#include <QProcess>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "core/Globals.h"
#include "core/config/ConfigValues.h"
#include "core/config/PrintLayout.h"
#include "platform/Files.h"
#include "output/OutputState.h"
#include "output/OutputTestSupport.h"
#include "printing/PdfProbe.h"
#include "printing/PrinterRoles.h"
#include "printing/cups/CupsPrinterBackend.h"
#include "support/CupsSchedulerLock.h"
#include "support/SilentServer.h"

namespace kalvo {
namespace {

using test::Engine;
using test::OutputTest;
using test::StoredDocument;
using test::RunForOutput;

namespace fs = std::filesystem;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// lpadmin, cupsreject and friends of the test scheduler; true when they ended well.
bool Cups(const std::string& program, const QStringList& args) {
  QProcess p;
  p.start(QString::fromStdString(program), args);
  return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

struct QueueFile {
  std::string pdf;
  std::string options;  // the backend's record: title, copies, job options
};

class CupsOutput : public OutputTest {
 protected:
  void SetUp() override {
    if (Env("KALVO_CUPS_DIR").empty() || Env("CUPS_SERVER").empty())
      GTEST_SKIP() << "no CUPS test server (scripts/cups-test-server.sh starts one)";
    ASSERT_TRUE(lock_.emplace().held()) << "the CUPS test scheduler stayed busy";
    OutputTest::SetUp();
    if (IsSkipped()) return;
    out_ = Env("KALVO_CUPS_DIR") + "/out/";
    SetPrinterBackend(std::make_shared<CupsPrinterBackend>());
    Config().PDFDATEIPRAEFIX = "";
    State().duplexPrinting = 0;
  }
  void TearDown() override {
    for (const std::string& q : rejected_) Cups("cupsaccept", {QString::fromStdString(q)});
    OutputTest::TearDown();
    lock_.reset();
  }
  // Role 1 on that queue, with the options the role's settings file would hold.
  void Role1On(const std::string& queue, PrinterOptions options = PrinterOptions()) {
    options.deviceName = queue;
    PrinterRoleName(1) = queue;
    printers_.ForRole(1).SetBlocks({options, queue});
  }
  void Reject(const std::string& queue) {
    ASSERT_TRUE(Cups("cupsreject", {QString::fromStdString(queue)}));
    rejected_.insert(queue);
  }
  std::set<std::string> Printed() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(out_))
      if (e.path().extension() == ".pdf") names.insert(e.path().string());
    return names;
  }
  // The jobs CUPS knows of on the queue, finished or not.
  static int JobsOn(const std::string& queue) {
    QProcess p;
    p.start("lpstat", {"-W", "all", "-o", QString::fromStdString(queue)});
    if (!p.waitForFinished(20000)) return -1;
    return int(QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size());
  }
  // The job that appears after before on the queue; none when CUPS prints nothing within the bound.
  std::optional<QueueFile> NextPrinted(const std::string& queue,
                                       const std::set<std::string>& before) const {
    for (int i = 0; i < 300; ++i) {
      for (const std::string& f : Printed())
        if (!before.count(f) && fs::path(f).filename().string().rfind(queue + "-", 0) == 0) {
          const std::string txt = f.substr(0, f.size() - 4) + ".txt";
          return QueueFile{f, ReadBytes(txt)};
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return std::nullopt;
  }
  // Role 1 on the queue with the options prints the selected document, which counts as printed;
  // the job CUPS printed of it.
  std::optional<QueueFile> PrintOn(const std::string& queue, const PrinterOptions& options) {
    Role1On(queue, options);
    const auto before = Printed();
    EXPECT_TRUE(Output(kModeWithoutSlip).recorded) << ::testing::PrintToString(Messages());
    return NextPrinted(queue, before);
  }
  static std::string ReadBytes(const std::string& path) {
    auto bytes = kalvo::ReadFileBytes(path);
    return bytes ? *bytes : std::string();
  }
  static bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }

  std::optional<test::CupsSchedulerLock> lock_;
  std::string out_;
  std::set<std::string> rejected_;
};

// Where a word of the printed sheet lies against the program's own PDF of the document.
struct Shift {
  double dx = 99, dy = 99;  // mm
};
Shift ShiftOf(const std::string& printed, const std::string& pdf, const std::string& word) {
  auto a = test::FindWord(test::PdfWords(printed), word);
  auto b = test::FindWord(test::PdfWords(pdf), word);
  if (!a || !b) return {};
  constexpr double kMmPerPt = 25.4 / 72.0;
  return {(a->xMin - b->xMin) * kMmPerPt, (a->yMin - b->yMin) * kMmPerPt};
}

TEST_P(CupsOutput, AnAcceptedJobLandsWhereTheProgramsPdfPutsItsTexts) {
  Store(StoredDocument{.id = 1, .type = 0, .number = 202600011, .items = 2});
  Select(1);
  OutputResult pdf = Output(kModePdf);
  ASSERT_TRUE(pdf.pdfWhole) << ::testing::PrintToString(Messages());
  Run({"UPDATE protadr SET AUSGABE=0 WHERE ID=1"});
  documents_[1].AUSGABE = 0;

  std::optional<QueueFile> job = PrintOn("Formulare", {.duplex = 2, .copies = 2});
  EXPECT_EQ(OutputState(1), "2");
  EXPECT_TRUE(Contains(statuses_, "Dokument Nr.:202600011 wurde gedruckt"));
  ASSERT_TRUE(job) << "CUPS printed nothing";
  EXPECT_NE(job->options.find("title=Rechnung202600011"), std::string::npos) << job->options;
  EXPECT_NE(job->options.find("sides=two-sided-long-edge"), std::string::npos) << job->options;
  EXPECT_NE(RunForOutput("pdfinfo", {job->pdf}).find("595 x 842 pts (A4)"), std::string::npos);
  // Fonts travel with the job.
  const QStringList fonts =
      QString::fromStdString(RunForOutput("pdffonts", {job->pdf})).split('\n', Qt::SkipEmptyParts);
  ASSERT_GT(fonts.size(), 2) << "no fonts in the job";
  for (qsizetype i = 2; i < fonts.size(); ++i) {
    // name, type, encoding, then emb sub uni and the object number and generation.
    const QStringList cols = fonts[i].split(' ', Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 6) << fonts[i].toStdString();
    EXPECT_EQ(cols[cols.size() - 5], "yes") << "not embedded: " << fonts[i].toStdString();
  }
  for (const char* word : {"Rechnung", "Erika", "Artikel"}) {
    Shift s = ShiftOf(job->pdf, pdf.pdfPath, word);
    EXPECT_LE(std::fabs(s.dx), 0.5) << word;
    EXPECT_LE(std::fabs(s.dy), 0.5) << word;
  }
}

TEST_P(CupsOutput, WhatCupsDoesNotTakeIsNoPrint) {
  struct Case {
    const char* what;
    std::string queue;
    bool reject;
    int frameHeight;                   // of the A4 frame 150,50,1750,... (1/10 mm)
    std::vector<std::string> message;  // parts of the one message shown
  };
  const Case cases[] = {
      {"queue rejecting jobs", "Fax", true, 2800,
       {"Der Drucker 'Fax' hat den Druckauftrag 'Rechnung202600021' nicht angenommen!",
        "nimmt derzeit keine Aufträge an", "server-error-not-accepting-jobs"}},
      {"frame beyond the sheet", "Fax", false, 3200,
       {"Ungültige Seitenmaße bei Drucker 1! Abbruch!", "\"Höhe\" reichen bis 325,0 mm",
        "Rändereinstellungen für Format A4"}},
      {"queue that is gone", "Entfernt", false, 2800,
       {"Der vorkonfigurierte Drucker 'Entfernt' konnte nicht geöffnet werden!"}},
  };
  int id = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    Prompter().ClearTranscript();
    statuses_.clear();
    Layout().a4Frame.height = c.frameHeight;
    Store(StoredDocument{.id = id, .type = 0, .number = 202600000 + id});
    Select(id);
    Role1On(c.queue);
    if (c.reject) Reject(c.queue);
    const int jobsBefore = JobsOn(c.queue);
    prompts_.outcomes = OutputTally();
    OutputResult r = Output(kModeWithoutSlip);
    if (c.reject) {
      ASSERT_TRUE(Cups("cupsaccept", {QString::fromStdString(c.queue)}));
      rejected_.erase(c.queue);
    }
    EXPECT_FALSE(r.recorded);
    EXPECT_EQ(OutputState(id), "0");
    EXPECT_FALSE(Contains(statuses_, "wurde gedruckt"));
    EXPECT_FALSE(prompts_.outcomes.AllCompleted()) << "an unattended run would write its .OK";
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    for (const std::string& part : c.message)
      EXPECT_NE(Messages()[0].find(part), std::string::npos) << Messages()[0];
    // Nothing reaches the queue, not even an empty sheet.
    if (c.queue != "Entfernt") EXPECT_EQ(JobsOn(c.queue), jobsBefore);
  }
}

TEST_P(CupsOutput, ARoleThatPrintsA4TakesA4OnAPrinterThatDefaultsToLetter) {
  PrintElement& frame = Layout().a4Frame;
  frame.X = 200;
  frame.Y = 100;
  frame.width = 1700;
  frame.height = 2740;
  Store(StoredDocument{.id = 31, .type = 0, .number = 202600031});
  Select(31);
  std::optional<QueueFile> job =
      PrintOn("Letter", {.paperKey = "Letter", .paperWidthMm = 215.9, .paperHeightMm = 279.4});
  ASSERT_TRUE(job);
  EXPECT_NE(RunForOutput("pdfinfo", {job->pdf}).find("595 x 842 pts (A4)"), std::string::npos);
  EXPECT_NE(job->options.find("media=A4"), std::string::npos) << job->options;

  // A frame that starts in the printer's 6.35 mm border is refused, and says so; nothing is sent.
  frame.X = 150;
  frame.Y = 50;
  Prompter().ClearTranscript();
  Store(StoredDocument{.id = 32, .type = 0, .number = 202600032});
  Select(32);
  const int jobsBefore = JobsOn("Letter");
  EXPECT_FALSE(Output(kModeWithoutSlip).recorded);
  EXPECT_EQ(OutputState(32), "0");
  ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
  EXPECT_NE(Messages()[0].find("Ungültige Seitenmaße bei Drucker 1! Abbruch!"), std::string::npos);
  EXPECT_NE(Messages()[0].find("\"Abstand von Papieroberkante\" ist 5,0 mm; der Drucker bedruckt "
                               "das Blatt erst ab 6,"),
            std::string::npos)
      << Messages()[0];
  EXPECT_EQ(JobsOn("Letter"), jobsBefore);
}

TEST_P(CupsOutput, DuplexOnAOneSidedPrinterWarnsAndAddsNoBlankSheet) {
  State().duplexPrinting = 1;
  struct Case {
    std::string queue;
    int sheets;  // pages CUPS prints for two copies of a one-page invoice
    bool warned;
  };
  const Case cases[] = {{"Etiketten", 4, false}, {"Einseitig", 2, true}, {"Einseitig", 2, false}};
  int id = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue + (c.warned ? " (first)" : ""));
    ++id;
    Prompter().ClearTranscript();
    Store(StoredDocument{.id = id, .type = 0, .number = 202600000 + id, .items = 1});
    Select(id);
    std::optional<QueueFile> job = PrintOn(c.queue, {.copies = 2});
    ASSERT_TRUE(job);
    EXPECT_EQ(PdfPages(job->pdf), c.sheets);
    // Warned once per printer, not at every document of a batch.
    EXPECT_EQ(Contains(Messages(), "druckt nur einseitig"), c.warned)
        << ::testing::PrintToString(Messages());
  }
}

// "Duplex verwenden" asks a two-sided printer for both sides even where the role's own settings
// say one-sided: the blank back of a one-page document then shares its sheet, and a long
// document goes out two-sided as well, never one without the other.
TEST_P(CupsOutput, TheDuplexSwitchPrintsBothSidesOnATwoSidedPrinter) {
  State().duplexPrinting = 1;
  struct Case {
    const char* what;
    int items;
    bool onePage;
  };
  const Case cases[] = {{"one page", 1, true}, {"several pages", 90, false}};
  int id = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    Store(StoredDocument{.id = id, .type = 0, .number = 202600000 + id, .items = c.items});
    Select(id);
    std::optional<QueueFile> job = PrintOn("Standard", {.duplex = 1, .copies = 2});
    ASSERT_TRUE(job);
    EXPECT_NE(job->options.find("sides=two-sided-long-edge"), std::string::npos) << job->options;
    if (c.onePage) EXPECT_EQ(PdfPages(job->pdf), 4);  // two sheets, each with an empty back
    else EXPECT_GT(PdfPages(job->pdf), 4);
  }
}

// A payment slip whose code line or texts fall into the forms printer's border is refused before
// anything reaches the printer, with the slip's measure and the printer's.
TEST_P(CupsOutput, ASlipInThePrintersBorderIsRefusedWithItsMeasure) {
  PrintElement& frame = Layout().a4Frame;  // inside the 15.2 mm border on every side
  frame.X = 200;
  frame.Y = 160;
  frame.width = 1700;
  frame.height = 2450;
  struct Case {
    const char* what;
    int mode;
    int slipPos;  // A4ERLAGSCHEINPOS
    std::string part;
  };
  const Case cases[] = {
      {"code line below the border", kModeWithSlip, 1900,
       "Der Zahlschein reicht bis 297,7 mm unter der Papieroberkante; der Drucker bedruckt das "
       "Blatt (209,9 mm x 297,1 mm) nur bis 281,9 mm."},
      {"slip only", kModeSlipOnly, 1900, "Der Zahlschein reicht bis 297,7 mm"},
      {"recipient in the left border", kModeWithSlip, 1000,
       "vom linken Blattrand; der Drucker bedruckt das Blatt erst ab 15,"},
  };
  PrinterOptions options;
  options.deviceName = "Rand15";
  PrinterRoleName(2) = "Rand15";
  printers_.ForRole(2).SetBlocks({options, std::string("Rand15")});
  int id = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    Prompter().ClearTranscript();
    statuses_.clear();
    Config().ERLAGSCHEINTYPE = 1;
    Config().A4ERLAGSCHEINPOS = c.slipPos;
    Store(StoredDocument{.id = id, .type = 0, .number = 202600000 + id, .items = 1,
                         .paymentKind = 0});
    Select(id);
    const int jobsBefore = JobsOn("Rand15");
    OutputResult r = Output(c.mode);
    EXPECT_FALSE(r.recorded);
    EXPECT_EQ(OutputState(id), "0");
    EXPECT_FALSE(Contains(statuses_, "wurde gedruckt"));
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_NE(Messages()[0].find("Ungültige Seitenmaße bei Drucker 2! Abbruch!"), std::string::npos)
        << Messages()[0];
    EXPECT_NE(Messages()[0].find(c.part), std::string::npos) << Messages()[0];
    EXPECT_EQ(JobsOn("Rand15"), jobsBefore);
  }
}

// A slip invoice of several pages needs the forms printer and printer 1: when printer 1 takes no
// jobs, the slip page is not printed either, so a second try prints nothing twice.
TEST_P(CupsOutput, NoPartOfADocumentPrintsWhenItsFollowPrinterRejects) {
  Store(StoredDocument{.id = 71, .type = 0, .number = 202600071, .items = 40, .paymentKind = 0});
  Select(71);
  Role1On("Fax");
  Reject("Fax");
  const int slipJobs = JobsOn("Formulare"), followJobs = JobsOn("Fax");
  OutputResult r = Output(kModeByDocument);
  EXPECT_FALSE(r.recorded);
  EXPECT_EQ(OutputState(71), "0");
  EXPECT_FALSE(Contains(statuses_, "wurde gedruckt"));
  ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
  EXPECT_NE(Messages()[0].find("Der Drucker 'Fax' hat den Druckauftrag"), std::string::npos)
      << Messages()[0];
  EXPECT_NE(Messages()[0].find("nimmt derzeit keine Aufträge an"), std::string::npos);
  EXPECT_EQ(JobsOn("Formulare"), slipJobs);
  EXPECT_EQ(JobsOn("Fax"), followJobs);
}

// A slip invoice's slip page and follow pages go out together or not at all: a follow printer
// that says it takes jobs but refuses the job itself leaves no slip printed, so a second try
// prints nothing twice; both parts come in the slip printer's copies.
TEST_P(CupsOutput, ASlipInvoicesPartsPrintTogetherOrNotAtAll) {
  Store(StoredDocument{.id = 101, .type = 0, .number = 202600101, .items = 40, .paymentKind = 0});
  Select(101);
  PrinterOptions forms;
  forms.deviceName = "Zahlschein";
  forms.copies = 2;
  PrinterRoleName(2) = "Zahlschein";
  printers_.ForRole(2).SetBlocks({forms, std::string("Zahlschein")});
  const auto before = Printed();
  Role1On("Verweigert");
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Prompter().ClearTranscript();
    statuses_.clear();
    EXPECT_FALSE(Output(kModeByDocument).recorded);
    EXPECT_EQ(OutputState(101), "0");
    EXPECT_FALSE(Contains(statuses_, "gedruckt"));
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_NE(Messages()[0].find("Der Drucker 'Verweigert' hat den Druckauftrag"),
              std::string::npos)
        << Messages()[0];
    EXPECT_NE(Messages()[0].find("Der Auftrag wurde nicht gedruckt."), std::string::npos);
  }
  // On a printer that takes it, the whole document prints once, each part in two copies.
  Role1On("Standard", {.copies = 1});
  Prompter().ClearTranscript();
  EXPECT_TRUE(Output(kModeByDocument).recorded) << ::testing::PrintToString(Messages());
  std::optional<QueueFile> slip = NextPrinted("Zahlschein", before);
  std::optional<QueueFile> follow = NextPrinted("Standard", before);
  ASSERT_TRUE(slip && follow) << "CUPS printed nothing";
  // A queue prints its jobs in turn: a slip of the refused tries would have come before this one.
  int slips = 0;
  for (const std::string& f : Printed())
    if (!before.count(f) && fs::path(f).filename().string().rfind("Zahlschein-", 0) == 0) ++slips;
  EXPECT_EQ(slips, 1);
  EXPECT_NE(slip->options.find("title=Rechnung202600101\n"), std::string::npos) << slip->options;
  EXPECT_NE(follow->options.find("title=Rechnung202600101FortS"), std::string::npos)
      << follow->options;
  EXPECT_NE(slip->options.find("copies=2"), std::string::npos) << slip->options;
  EXPECT_NE(follow->options.find("copies=2"), std::string::npos) << follow->options;
}

// CUPS would fit an A4 page onto the only sheet a printer has: the user is told before anything
// is sent, and the document is not marked printed.
TEST_P(CupsOutput, APrinterWithoutA4IsNamedBeforeAnythingIsSent) {
  Store(StoredDocument{.id = 81, .type = 0, .number = 202600081});
  Select(81);
  Role1On("OhneA4");
  const int jobsBefore = JobsOn("OhneA4");
  EXPECT_FALSE(Output(kModeWithoutSlip).recorded);
  EXPECT_EQ(OutputState(81), "0");
  EXPECT_FALSE(Contains(statuses_, "wurde gedruckt"));
  ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
  EXPECT_NE(Messages()[0].find("Der Drucker 'OhneA4' bietet kein Papier im Format A4 (210 x 297 "
                               "mm) an!"),
            std::string::npos)
      << Messages()[0];
  EXPECT_EQ(JobsOn("OhneA4"), jobsBefore);
}

// A print service that is away costs F7 a few seconds, never minutes, and the message says what
// is wrong instead of asking for another printer.
TEST_P(CupsOutput, APrintServiceThatIsAwayIsNamedWithinTheBound) {
  struct Case {
    const char* what;
    bool listening;
    std::string part;
  };
  const Case cases[] = {
      {"stalled", true, "Der Druckdienst (CUPS) antwortet nicht."},
      {"not running", false, "Der Druckdienst (CUPS) läuft nicht"},
  };
  int id = 90;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++id;
    Prompter().ClearTranscript();
    statuses_.clear();
    Store(StoredDocument{.id = id, .type = 0, .number = 202600000 + id});
    Select(id);
    Role1On("Standard");
    test::SilentServer server(c.listening);
    test::CupsServerScope scope(server.Address());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Output(kModeWithoutSlip).recorded);
    // Far below the minutes a stalled scheduler cost; one bound of a few seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_EQ(OutputState(id), "0");
    EXPECT_FALSE(Contains(statuses_, "wurde gedruckt"));
    ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
    EXPECT_NE(Messages()[0].find(c.part), std::string::npos) << Messages()[0];
    EXPECT_EQ(Messages()[0].find("Bitte selektieren Sie"), std::string::npos) << Messages()[0];
  }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, CupsOutput, ::testing::Values(Engine::Sqlite), test::EngineName);

}  // namespace
}  // namespace kalvo
