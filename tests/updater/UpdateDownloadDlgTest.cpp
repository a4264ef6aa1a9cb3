/*
 * These tests run the update dialog against a local server and check what it leaves on disk, in
 * its controls and in its messages. Setup builds the dialog's input from the current prompter and
 * a command line of address and target; Run then executes the dialog while a timer polls a step
 * function that inspects it, operates it and says when to close it. The archive is made in srv/
 * and offered by an UpdateServer before the dialog starts. Afterwards the tests compare the
 * scripted prompter's transcript, the server's request list and the folders with what is expected.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "UpdaterTestSupport.h"
#include "support/TestSupport.h"
#include "updater/ui/CUpdateDownloadDlg.h"

using namespace kalvoupd;
using namespace kalvoupd::test;

namespace {

// The dialog as the program runs it, in exec() under the offscreen platform: the program at
// prog/kalvo, the update folder data/Update/, downloads through cache/, the files served from
// srv/.
class UpdateDownloadDlgTest : public UpdateWorld {
 protected:
  void SetUp() override {
    UpdateWorld::SetUp();
    std::filesystem::create_directories(dir_.File("cache"));
    std::filesystem::create_directories(dir_.File("srv"));
  }
  std::string Served(const std::string& name) const { return dir_.File("srv/" + name); }
  // Takes the raw pointer of the present prompter_, so a test that wants a fresh prompter must
  // replace it before calling this, and must not replace it while the dialog lives.
  DownloadSetup Setup(const std::string& commandLine) {
    DownloadSetup s;
    s.commandLine = commandLine;
    s.programPath = Program();
    s.cacheFolder = dir_.File("cache");
    // The process id keeps test programs running at the same time from sharing a channel.
    s.instanceChannel = "kalvoupd-test-no-window-" + std::to_string(::getpid());
    s.prompter = prompter_.get();
    return s;
  }
  template <typename W>
  static W* Control(CUpdateDownloadDlg& dlg, const char* id) {
    return dlg.findChild<W*>(id);
  }
  // Button "1" reads "Stopp" while a download runs and "Download" or "Laden" otherwise, so its
  // text tells whether the dialog is at rest.
  static bool Idle(CUpdateDownloadDlg& dlg) {
    return Control<QPushButton>(dlg, "1")->text() != "Stopp";
  }
  std::vector<std::string> LogLines(CUpdateDownloadDlg& dlg) {
    std::vector<std::string> lines;
    // Empty lines are dropped, so front() and back() are the first and last lines with text.
    for (const QString& l : Control<QPlainTextEdit>(dlg, "1001")->toPlainText().split('\n'))
      if (!l.isEmpty()) lines.push_back(l.toStdString());
    return lines;
  }
  // Runs the dialog until it closes by itself or step asks for "Beenden"; a run that does not
  // end within a minute fails.
  int Run(CUpdateDownloadDlg& dlg, const std::function<bool()>& step) {
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    bool gaveUp = false;
    QObject::connect(&poll, &QTimer::timeout, &dlg, [&] {
      if (!dlg.isVisible()) return;  // closed already; its loop is ending
      // The flag reports the failure once. A running download is stopped through OnOK, and the
      // later ticks keep clicking "2", which has no effect until that button is enabled again.
      if (!gaveUp && clock.elapsed() > 60000) {
        ADD_FAILURE() << "the dialog did not end";
        gaveUp = true;
        if (!Idle(dlg)) dlg.OnOK();
      }
      if (step() || gaveUp) Control<QPushButton>(dlg, "2")->click();
    });
    // The timer can fire only once an event loop runs, so starting it before the dialog is set up
    // is harmless; ticks before the dialog is visible are ignored.
    poll.start(10);
    dlg.OnInitDialog();
    return dlg.exec();
  }

  // Replaced for each case, so a transcript holds the messages of one dialog only.
  std::unique_ptr<ScriptedPrompter> prompter_ = std::make_unique<ScriptedPrompter>();
};

}  // namespace

// The first two rows sit on both sides of the size limit: a program of 710001 bytes is installed,
// one of 710000 is refused. Rows that do not close the dialog by themselves end through the
// "Beenden" click in Run, which gives a result other than Accepted.
TEST_F(UpdateDownloadDlgTest, EachUpdateRunEndsWithItsOutcomeAndWritesNothingOutsideTheUpdateFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> members;  // the served KALVO.ZIP; none: nothing served
    bool checksum;                     // KALVO.ZIP.sha256 published beside it
    std::string address;               // after the server's root
    std::string target;                // below the test folder
    std::vector<std::string> messages;
    bool installed, closesItself;
  } cases[] = {
      {"good archive", {"kalvo=710001", "liesmich.txt=30"}, true,
       "/KALVO.ZIP?DATUM=20240301101500&RES=1920x1080", "data/Update/KALVO.ZIP",
       {"Das Update wurde korrekt eingespielt!"}, true, true},
      {"program of exactly 710000 bytes", {"kalvo=710000"}, true, "/KALVO.ZIP",
       "data/Update/KALVO.ZIP",
       {"Die Programmdatei im Update ist zu klein (höchstens 710000 Bytes) und ist kein "
        "Kalvento-Programm. Das Update wurde nicht eingespielt!"},
       false, true},
      {"archive without the program", {"liesmich.txt=30"}, true, "/KALVO.ZIP",
       "data/Update/KALVO.ZIP", {"Updatedatei wurde nicht übertragen!"}, false, true},
      {"a ../x member", {"../x=30"}, true, "/KALVO.ZIP", "data/Update/KALVO.ZIP",
       {"Updatedatei wurde nicht übertragen!"}, false, true},
      {"no checksum beside an archive fetched without TLS", {"kalvo=710001"}, false,
       "/KALVO.ZIP", "data/Update/KALVO.ZIP",
       {"Die Prüfsumme des Updates konnte nicht geladen werden. Das Update wurde nicht "
        "eingespielt!"},
       false, true},
      {"404", {}, false, "/KALVO.ZIP", "data/Update/KALVO.ZIP",
       {"Der Download ist fehlgeschlagen: Der Server meldet den Fehler 404."}, false, false},
      {"missing target folder", {"kalvo=710001"}, true, "/KALVO.ZIP", "data/Fehlt/KALVO.ZIP",
       {"Die Datei konnte nicht kopiert werden!"}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is rebuilt for each case; otherwise the "404" row would still find the archive of
    // the row before it.
    std::filesystem::remove_all(dir_.File("srv"));
    std::filesystem::create_directories(dir_.File("srv"));
    EmptyUpdateFolder();
    if (!c.members.empty()) ASSERT_TRUE(MakeZip(Served("KALVO.ZIP"), c.members));
    if (c.checksum) PublishChecksum(Served("KALVO.ZIP"));
    UpdateServer server(dir_.File("srv"));
    ASSERT_TRUE(server.Started());
    // Taken after the archive is in place and before the dialog exists, so every difference found
    // later comes from the dialog's run.
    auto before = World({"srv"});
    prompter_ = std::make_unique<ScriptedPrompter>();

    // Address and target are separated by one blank; having both puts the dialog into automatic
    // mode.
    CUpdateDownloadDlg dlg(Setup(server.Url(c.address) + " " + dir_.File(c.target)));
    // Waiting for a message as well as for rest matters: the dialog is also at rest before the
    // download has begun.
    int result = Run(dlg, [&] { return Idle(dlg) && !prompter_->Transcript().empty(); });

    EXPECT_TRUE(dlg.AutoMode());
    EXPECT_EQ(prompter_->Transcript(), c.messages);
    EXPECT_EQ(result == QDialog::Accepted, c.closesItself);
    EXPECT_EQ(dlg.Installed(), c.installed) << "what the exit code tells";
    EXPECT_EQ(Control<QPushButton>(dlg, "1")->text(), "Download");
    auto after = World({"srv"});
    if (c.installed) {
      EXPECT_EQ(after["prog/kalvo"].size(), 710001u);
      // The new program is swapped for the old one so that the comparison below covers everything
      // else. This needs the old program in the earlier snapshot, as in the first row; the loop
      // itself does not write it back, so an installing row placed later would not match.
      after["prog/kalvo"] = kOldProgram;
      EXPECT_FALSE(std::filesystem::exists(Update() + "KALVO.ZIP"));
    }
    EXPECT_EQ(after, before) << "outside the update folder only the program may change";
    // Holds for every row: the replaced program keeps the permissions of the old one.
    EXPECT_EQ(ModeOf(Program()), 0750);
    EXPECT_TRUE(FilesBelow(dir_.File("cache")).empty()) << "no download is left behind";
    // This is where "../x" would land if it were unpacked relative to data/Update/.
    EXPECT_FALSE(std::filesystem::exists(dir_.File("data/x")));
    // Leaves out the row that serves nothing and the one whose target folder does not exist.
    if (!c.members.empty() && c.target.rfind("data/Update/", 0) == 0) {
      // The archive arrived whole, and the count under the bar says so.
      auto size = std::filesystem::file_size(Served("KALVO.ZIP"));
      std::string n = std::to_string(size);
      EXPECT_EQ(Control<QLabel>(dlg, "1003")->text().toStdString(), "  " + n + " of " + n + " Bytes");
      // The bar counts in steps of 100 bytes, rounded down: an archive of 1234 bytes gives 12, and
      // a full bar has its value equal to its maximum.
      EXPECT_EQ(Control<QProgressBar>(dlg, "1002")->maximum(), int(size / 100));
      EXPECT_EQ(Control<QProgressBar>(dlg, "1002")->value(), int(size / 100));
      EXPECT_FALSE(std::filesystem::exists(Update() + "KALVO.ZIP")) << "nor is a refused one kept";
    }
    auto log = LogLines(dlg);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "Finding resource...  127.0.0.1  0 of 0");
    auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front(), c.address);
    // The checksum is asked for after the archive, and the query is dropped from its address:
    // "/KALVO.ZIP?DATUM=..." leads to "/KALVO.ZIP.sha256".
    if (c.installed) EXPECT_EQ(requests, (std::vector<std::string>{c.address, "/KALVO.ZIP.sha256"}));
  }
}

TEST_F(UpdateDownloadDlgTest, AnAddressThatIsNoWebAddressIsRefusedBeforeAnythingIsFetched) {
  // Another protocol, a local file and a name without any protocol.
  for (const char* address : {"ftp://127.0.0.1/KALVO.ZIP", "file:///etc/passwd", "KALVO.ZIP"}) {
    SCOPED_TRACE(address);
    prompter_ = std::make_unique<ScriptedPrompter>();
    CUpdateDownloadDlg dlg(Setup(std::string(address) + " " + Update() + "KALVO.ZIP"));
    Run(dlg, [&] { return !prompter_->Transcript().empty(); });
    EXPECT_EQ(prompter_->Transcript(),
              std::vector<std::string>{
                  "Die Adresse ist ungültig: geladen werden nur http- und https-Adressen."});
    EXPECT_EQ(Control<QPushButton>(dlg, "1")->text(), "Download");
    // The address can be corrected right after the refusal.
    EXPECT_TRUE(Control<QLineEdit>(dlg, "1000")->isEnabled());
    EXPECT_TRUE(FilesBelow(Update()).empty());
  }
}

TEST_F(UpdateDownloadDlgTest, StoppDuringAStalledDownloadCancelsAtOnce) {
  ASSERT_TRUE(MakeZip(Served("KALVO.ZIP"), {"kalvo=710001", "rest=400000"}));
  UpdateServer server(dir_.File("srv"));
  ASSERT_TRUE(server.Started());
  CUpdateDownloadDlg dlg(Setup(server.Url("/trickle/KALVO.ZIP") + " " + Update() + "KALVO.ZIP"));
  bool stopped = false;
  // The first text under the bar shows that data has arrived, so the click falls into a running
  // transfer; stopped keeps it to a single click.
  Run(dlg, [&] {
    // The server has sent its first kilobyte and will send nothing more.
    if (!stopped && !Control<QLabel>(dlg, "1003")->text().isEmpty()) {
      EXPECT_EQ(Control<QPushButton>(dlg, "1")->text(), "Stopp");
      EXPECT_FALSE(Control<QPushButton>(dlg, "2")->isEnabled());
      Control<QPushButton>(dlg, "1")->click();
      stopped = true;
    }
    // Closing waits until the cancellation is complete, with the button back and the message
    // shown.
    return stopped && Idle(dlg) && !prompter_->Transcript().empty();
  });
  ASSERT_TRUE(stopped);
  EXPECT_EQ(LogLines(dlg).back(), "Canceled.");
  EXPECT_EQ(prompter_->Transcript(), std::vector<std::string>{"Der Download wurde abgebrochen."});
  EXPECT_EQ(Control<QPushButton>(dlg, "1")->text(), "Download");
  EXPECT_TRUE(FilesBelow(Update()).empty());
  EXPECT_TRUE(FilesBelow(dir_.File("cache")).empty());
  EXPECT_EQ(ReadAll(Program()), kOldProgram);
}

TEST_F(UpdateDownloadDlgTest, WithoutATargetOnTheCommandLineTheUserDownloadsByHand) {
  ASSERT_TRUE(MakeZip(Served("KALVO.ZIP"), {"kalvo=710001"}));
  UpdateServer server(dir_.File("srv"));
  ASSERT_TRUE(server.Started());
  // An address alone, without a target, leaves the dialog in manual mode: the fields stay empty
  // and nothing is fetched until the button is clicked.
  CUpdateDownloadDlg dlg(Setup(server.Url("/KALVO.ZIP")));
  const std::string target = dir_.File("Downloads/kalvo.zip");
  std::filesystem::create_directories(dir_.File("Downloads"));
  bool started = false;
  Run(dlg, [&] {
    if (!started) {
      EXPECT_FALSE(dlg.AutoMode());
      EXPECT_EQ(Control<QLineEdit>(dlg, "1000")->text(), "");
      EXPECT_EQ(Control<QLineEdit>(dlg, "1004")->text(), "");
      EXPECT_EQ(Control<QPushButton>(dlg, "1")->text(), "Laden");
      EXPECT_TRUE(server.Requests().empty());
      Control<QLineEdit>(dlg, "1000")->setText(QString::fromStdString(server.Url("/KALVO.ZIP")));
      Control<QLineEdit>(dlg, "1004")->setText(QString::fromStdString(target));
      Control<QPushButton>(dlg, "1")->click();
      started = true;
      // The download has only just been started, so the dialog must stay open; later ticks go to
      // the check below.
      return false;
    }
    return Idle(dlg) && std::filesystem::exists(target);
  });
  EXPECT_EQ(ReadAll(target), ReadAll(Served("KALVO.ZIP")));
  EXPECT_TRUE(prompter_->Transcript().empty());
  EXPECT_EQ(ReadAll(Program()), kOldProgram) << "a download by hand installs nothing";
  EXPECT_TRUE(FilesBelow(Update()).empty());
  // A single request: a download by hand does not ask for a checksum.
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"/KALVO.ZIP"});
}

// Over https (a certificate the test's process trusts) the archive is installed without a
// checksum; a redirect from there to http is refused and says so in German.
TEST_F(UpdateDownloadDlgTest, OverHttpsTheArchiveIsTakenAndARedirectBackToHttpIsRefused) {
  ASSERT_TRUE(MakeCertificate(dir_.Path())) << "openssl";
  const QList<QSslCertificate> ca = QSslCertificate::fromPath(QString::fromStdString(dir_.File("cert.pem")));
  ASSERT_EQ(ca.size(), 1);
  // The default configuration applies to the whole process, so it is kept here and put back at the
  // end for the tests that follow.
  const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
  QSslConfiguration trusted = before;
  trusted.addCaCertificates(ca);
  QSslConfiguration::setDefaultConfiguration(trusted);
  ASSERT_TRUE(MakeZip(Served("KALVO.ZIP"), {"kalvo=710001"}));
  // The certificate and its key make this server speak https.
  UpdateServer server(dir_.File("srv"), {}, {}, {dir_.File("cert.pem"), dir_.File("key.pem")});
  ASSERT_TRUE(server.Started());
  struct Case {
    std::string address, message;
    size_t installed;
  } cases[] = {
      {"/KALVO.ZIP", "Das Update wurde korrekt eingespielt!", 710001},
      {"/moved/http/KALVO.ZIP",
       "Der Download ist fehlgeschlagen: Die Adresse leitet auf eine ungesicherte http-Adresse "
       "weiter; dort wird nicht geladen.",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    // The first case replaces the program; with the old one written back, the second case can show
    // that a refused redirect leaves it alone.
    WriteAll(Program(), kOldProgram, 0750);
    EmptyUpdateFolder();
    prompter_ = std::make_unique<ScriptedPrompter>();
    CUpdateDownloadDlg dlg(Setup(server.Url(c.address) + " " + Update() + "KALVO.ZIP"));
    Run(dlg, [&] { return Idle(dlg) && !prompter_->Transcript().empty(); });
    EXPECT_EQ(prompter_->Transcript(), std::vector<std::string>{c.message});
    // Zero in the table stands for "not installed", and the old program's size is expected then.
    EXPECT_EQ(ReadAll(Program()).size(), c.installed ? c.installed : kOldProgram.size());
  }
  QSslConfiguration::setDefaultConfiguration(before);
}
