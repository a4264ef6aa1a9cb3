// Hand-offs from the running main window to the desktop's programs: the opener (DATEIOEFFNER,
// xdg-open) for files, the street map and telephone numbers, xdg-email for mail. A program that
// is missing or ends with an error is told, naming the file or address and what to do; a mail
// the mail program did not take is neither reported as handed over nor recorded as sent.
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/config/ConfigValues.h"
#include "data/DataTestSupport.h"
#include "mainwindow/RunningWindow.h"
#include "messaging/RecordingProgram.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

// The three openers a desktop can have: none, one that fails, one that takes the target.
enum class Opener { Missing, Failing, Working };

const char* const kMissingText = "ist nicht installiert oder kann nicht gestartet werden";
const char* const kFailingText = "hat mit dem Fehlercode 3 geendet";

class DesktopHandOff : public test::RunningWindow {
 protected:
  void SetUp() override {
    RunningWindow::SetUp();
    bin_ = Dir().File("bin/");
    fs::create_directories(bin_);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (bin_ + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    RunningWindow::TearDown();
  }
  // A program at path that ends with exit code 3 without doing anything.
  static void WriteFailing(const std::string& path) {
    test::WriteBytes(path, "#!/bin/sh\nexit 3\n");
    ::chmod(path.c_str(), 0755);
  }
  std::string MakeOpener(Opener kind) {
    const std::string path = Dir().File(kind == Opener::Working ? "oeffner" : "oeffner-" +
                                        std::to_string(int(kind)));
    fs::remove(path + ".words");
    if (kind == Opener::Failing) WriteFailing(path);
    if (kind == Opener::Working) recorder_ = std::make_unique<test::RecordingProgram>(path);
    return path;
  }
  std::string Stored(const std::string& sql) {
    auto rows = test::QueryRows("DRIVER=SQLite3;Database=" + Dir().File("dokumente.db"), sql);
    return rows.empty() || rows[0].empty() ? std::string() : rows[0][0];
  }
  std::string Status() { return Dlg().StatusLine()->text().toStdString(); }

  std::string bin_, oldPath_;
  std::unique_ptr<test::RecordingProgram> recorder_;
};

TEST_F(DesktopHandOff, AFileOrAddressTheOpenerDidNotTakeIsNamedWithWhatToDo) {
  struct Case {
    const char* what;
    std::function<void()> provoke;
    std::function<std::string()> target;  // the file or address handed over, or how it begins
    const char* failed;                   // how the message begins
  };
  const std::string sqlLog = Dir().File("QZSQLLOG.TXT");
  const Case cases[] = {
      {"SQL log", [this] { Dlg().OnCommand(cmd::ShowSqlLog); }, [=] { return sqlLog; },
       "Die Datei"},
      {"profile file",
       [this] {
         Prompter().QueueResult(DialogResult::Ok);  // "Ja"
         Dlg().OnCommand(cmd::EditConfigFile);
       },
       [] { return Paths().currentConfigPath; }, "Die Datei"},
      {"licence", [this] { Dlg().OnCommand(cmd::ShowAgreement); },
       [] { return Paths().programFolder + "lizenz.txt"; }, "Die Datei"},
      {"street map",
       [this] {
         Dlg().ControlAs<QLineEdit>(idc::Town)->setText("Graz");
         Dlg().OnCommand(cmd::ShowStreetMap);
       },
       [] { return Config().KARTENURL; }, "Die Straßenkarte kann nicht gezeigt werden."},
      {"mobile number",
       [this] {
         Dlg().ControlAs<QLineEdit>(idc::Mobile)->setText("0664 1234567");
         Dlg().OnCommand(cmd::DialMobile);
       },
       [] { return std::string("tel:+43664"); }, "Es ist nicht möglich diese Nummer zu wählen!"},
      {"PDF written and shown", [this] { Dlg().OnCommand(cmd::PrintPdfAndShow); },
       [] { return Paths().dataFolder + "autopdf/Rechnung"; }, "Die Datei"},
  };
  Start();
  Paths().sqlLogPath = sqlLog;
  Paths().programFolder = std::string(KALVO_BINARY_DIR) + "/bin/";
  test::WriteBytes(sqlLog, "#---x\r\n");
  std::vector<Step> steps = {Do([this] { SaveDocument(0, "Anna Berger"); })};
  for (const Case& c : cases) {
    for (enum Opener kind : {Opener::Missing, Opener::Failing, Opener::Working}) {
      steps.push_back(Do([this, &c, kind] {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(int(kind)));
        Prompter().ClearTranscript();
        Config().DATEIOEFFNER = MakeOpener(kind);
        c.provoke();
        std::vector<std::string> shown = Messages();
        // The profile command asks first.
        std::erase(shown, "Wollen Sie wirklich die Konfigurationsdatei öffnen?");
        const std::string target = c.target();
        if (kind == Opener::Working) {
          EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
          const std::vector<std::string> words = recorder_->Words();
          ASSERT_EQ(words.size(), 1u);
          EXPECT_EQ(words[0].rfind(target, 0), 0u) << words[0];
          return;
        }
        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        const std::string& m = shown[0];
        EXPECT_EQ(m.rfind(c.failed, 0), 0u) << m;
        EXPECT_NE(m.find(target), std::string::npos) << "names " << target << ": " << m;
        EXPECT_NE(m.find("'" + Config().DATEIOEFFNER + "' (DATEIOEFFNER) " +
                         (kind == Opener::Missing ? kMissingText : kFailingText)),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("Bitte richten Sie am Desktop"), std::string::npos) << m;
      }));
    }
  }
  EXPECT_TRUE(RunSteps(steps));
}

// An opener that fails only after the first watch (xdg-open looking for a viewer for seconds) is
// still reported, naming the file, once it ends; the window is not held while it runs.
TEST_F(DesktopHandOff, AnOpenerThatFailsAfterTheFirstWatchIsStillReported) {
  const std::string opener = Dir().File("oeffner-spaet");
  const std::string release = Dir().File("spaet-weiter");
  // Ends with code 3 once the test says so, a bounded number of times.
  test::WriteBytes(opener, "#!/bin/sh\nn=0\nwhile [ ! -e '" + release +
                               "' ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n+1)); done\n"
                               "exit 3\n");
  ::chmod(opener.c_str(), 0755);
  struct Case {
    const char* what;
    int command;
    std::function<std::string()> target;
  };
  const Case cases[] = {
      {"licence", 40048, [] { return Paths().programFolder + "lizenz.txt"; }},
      {"PDF written and shown", 40161, [] { return Paths().dataFolder + "autopdf/Rechnung"; }},
  };
  Start();
  Paths().programFolder = std::string(KALVO_BINARY_DIR) + "/bin/";
  std::vector<Step> steps = {Do([this] { SaveDocument(0, "Anna Berger"); })};
  for (const Case& c : cases) {
    steps.push_back(Do([this, &c, opener, release] {
      SCOPED_TRACE(c.what);
      fs::remove(release);
      Prompter().ClearTranscript();
      Config().DATEIOEFFNER = opener;
      Dlg().OnCommand(c.command);
      // Still running: nothing to tell yet.
      EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
      test::WriteBytes(release, "");
    }));
    steps.push_back(Until([this] { return !Messages().empty(); }));
    steps.push_back(Do([this, &c] {
      SCOPED_TRACE(c.what);
      ASSERT_EQ(Messages().size(), 1u) << ::testing::PrintToString(Messages());
      const std::string m = Messages()[0];
      EXPECT_EQ(m.rfind("Die Datei", 0), 0u) << m;
      EXPECT_NE(m.find(c.target()), std::string::npos) << m;
      EXPECT_NE(m.find(kFailingText), std::string::npos) << m;
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

TEST_F(DesktopHandOff, TheStreetMapOfAnEmptyRecipientSaysWhyAndOpensNothing) {
  Start();
  std::vector<Step> steps = {Do([this] {
    Config().DATEIOEFFNER = MakeOpener(Opener::Working);
    Dlg().OnCommand(idc::ResetRecipientButton);
    Dlg().OnCommand(cmd::ShowStreetMap);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Die Straßenkarte kann nicht gezeigt werden: Der Empfänger hat "
                                  "keine Adresse.",
                                  0),
              0u)
        << Messages()[0];
    EXPECT_FALSE(recorder_->Started());
  })};
  EXPECT_TRUE(RunSteps(steps));
}

// MAPIINTERFACE=1 (the start profile's): the PDF goes to xdg-email. A missing or failing
// xdg-email is told with what to do, the status line says "nicht versendet", and the document
// keeps its output state; one that takes the mail gets each line ended once (xdg-email writes
// CR LF itself), and only then the document counts as handed over.
TEST_F(DesktopHandOff, AMailTheMailProgramDidNotTakeIsNeitherReportedNorRecorded) {
  Start();
  ASSERT_EQ(Config().MAPIINTERFACE, 1);
  std::vector<Step> steps;
  for (enum Opener kind : {Opener::Missing, Opener::Failing, Opener::Working}) {
    steps.push_back(Do([this, kind] {
      SCOPED_TRACE(int(kind));
      fs::remove(bin_ + "xdg-email");
      // Missing: nowhere on the way, not even the machine's own.
      ::setenv("PATH", (kind == Opener::Missing ? bin_ : bin_ + ":" + oldPath_).c_str(), 1);
      if (kind == Opener::Failing) WriteFailing(bin_ + "xdg-email");
      std::unique_ptr<test::RecordingProgram> xdgEmail;
      if (kind == Opener::Working)
        xdgEmail = std::make_unique<test::RecordingProgram>(bin_ + "xdg-email");
      const std::string name = "Kunde " + std::to_string(int(kind));
      Dlg().ControlAs<QLineEdit>(idc::Email)->setText("kunde@example.test");
      SaveDocument(0, name.c_str());
      const std::string id = Stored("SELECT MAX(ID) FROM protadr");
      const std::string before = Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id);
      Prompter().ClearTranscript();
      Prompter().QueueResult(DialogResult::Ok);  // "Ja": send it by e-mail?
      Dlg().OnCommand(cmd::PrintPdfAndMail);
      std::string told;
      for (const std::string& m : Messages())
        if (m.find("Die E-Mail an 'kunde@example.test' wurde nicht versendet") != std::string::npos)
          told = m;
      if (kind != Opener::Working) {
        ASSERT_FALSE(told.empty()) << ::testing::PrintToString(Messages());
        EXPECT_NE(told.find(kind == Opener::Missing ? "xdg-email fehlt"
                                                    : "hat mit dem Fehlercode 3 geendet"),
                  std::string::npos)
            << told;
        EXPECT_NE(told.find("Datei → Konfigurationseinstellungen → E-Mail einen SMTP-Server"),
                  std::string::npos)
            << told;
        EXPECT_NE(Status().find("wurde nicht an 'kunde@example.test' versendet!"),
                  std::string::npos)
            << Status();
        EXPECT_EQ(Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id), before);
        return;
      }
      EXPECT_TRUE(told.empty()) << told;
      const std::vector<std::string> words = xdgEmail->Words();
      auto body = std::find(words.begin(), words.end(), "--body");
      ASSERT_NE(body, words.end());
      ASSERT_NE(body + 1, words.end());
      EXPECT_EQ(body[1].find('\r'), std::string::npos) << body[1];
      EXPECT_NE(body[1].find('\n'), std::string::npos) << "the covering text has several lines";
      EXPECT_NE(Status().find("wurde für 'kunde@example.test' an das E-Mail-Programm übergeben!"),
                std::string::npos)
          << Status();
      EXPECT_NE(Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id), before);
    }));
  }
  EXPECT_TRUE(RunSteps(steps));
}

// Notes the main window's paints that reach it while the opener is still running.
class PaintsWhileRunning : public QObject {
 public:
  bool openerRunning = false;
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && openerRunning) ++paints;
    return false;
  }
};

// While the desktop's program is being watched for an early error, the main window goes on being
// drawn (a window just shown or uncovered would stay black otherwise); the program that ends
// well within the watch counts as having taken the file.
TEST_F(DesktopHandOff, TheWindowIsDrawnWhileAHandOffIsWatched) {
  const std::string opener = Dir().File("oeffner-wartet");
  const std::string started = Dir().File("gestartet"), release = Dir().File("weiter");
  // Waits for the test's word, a bounded number of times.
  test::WriteBytes(opener, "#!/bin/sh\ntouch '" + started + "'\nn=0\nwhile [ ! -e '" + release +
                               "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
                               "rm -f '" + started + "'\nexit 0\n");
  ::chmod(opener.c_str(), 0755);
  Start();
  Paths().programFolder = std::string(KALVO_BINARY_DIR) + "/bin/";
  PaintsWhileRunning watch;
  QTimer poke;
  // Each tick that finds the opener running asks for a paint; the first paint lets it end.
  QObject::connect(&poke, &QTimer::timeout, [&] {
    watch.openerRunning = fs::exists(started) && !fs::exists(release);
    if (!watch.openerRunning) return;
    if (watch.paints > 0)
      test::WriteBytes(release, "");
    else
      Dlg().update();
  });
  std::vector<Step> steps = {Do([&] {
    Prompter().ClearTranscript();
    Config().DATEIOEFFNER = opener;
    Dlg().installEventFilter(&watch);
    poke.start(10);
    Dlg().OnCommand(cmd::ShowAgreement);  // the licence, handed to the opener
    poke.stop();
    Dlg().removeEventFilter(&watch);
    EXPECT_GT(watch.paints, 0) << "no paint while the opener ran";
    EXPECT_TRUE(fs::exists(release)) << "the opener was not let go during the watch";
    EXPECT_EQ(Messages(), std::vector<std::string>{});
  })};
  EXPECT_TRUE(RunSteps(steps));
  test::WriteBytes(release, "");
}

}  // namespace
}  // namespace kalvo
