/*
 * Tests the event log viewer: which entries it lists, how its lines are laid out and what its
 * print button does. The fixture starts a real event log in the test's folder under a fixed clock,
 * so whole lines can be compared. Each test queues its actions with WhenDialogShows and then calls
 * exec(), which blocks until those actions close the dialog; what they saw is checked afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageList.h"
#include "core/config/PrintLayout.h"
#include "core/log/EventLog.h"
#include "core/log/LogPrint.h"
#include "core/ui/CAblProto.h"
#include "printing/LogPrinting.h"
#include "printing/PdfFilePrinterBackend.h"
#include "support/StandInServices.h"
#include "support/TestSupport.h"

using namespace kalvo;

namespace {

// Must be called before exec(): the timer of 0 ms fires in the dialog's own event loop, when the
// dialog is already the active modal widget. The action has to close the dialog, else exec() does
// not return.
void WhenDialogShows(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(d);
  });
}

// As wide as an entry's line: 10 for the date, 1, 8 for the time, 1, 10 for the number, 1, and 80
// for the text make 111.
const std::string kSeparator = std::string(111, '-');

}  // namespace

class CAblProtoTest : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    FixClock(20260314, 90507);
    Paths().dataFolder = Dir().Path();
    ASSERT_TRUE(ChangeToDataFolder());
    Paths().workstationId = "kasse.xx";
    Paths().currentConfigPath = "buero.cfg";
    // Writes a record of its own, "Programm wurde gestartet" with number 0, which the tests must
    // count in.
    ASSERT_EQ(StartEventLog(TellByMessageBox()), 1);
  }
  // The lines of edit 1084 as the user sees them.
  QStringList Shown(QDialog* d) {
    return d->findChild<QPlainTextEdit*>("1084")->toPlainText().split('\n');
  }
};

TEST_F(CAblProtoTest, ShowsTheCurrentProfilesEntriesNewestFirst) {
  WriteLogEntry(1001, "Rechnung gedruckt");
  // An entry belongs to the profile that is current when it is written, so 1002 falls to the other
  // profile and must not be listed.
  Paths().currentConfigPath = "privat.cfg";
  WriteLogEntry(1002, "anderes Profil");
  Paths().currentConfigPath = "buero.cfg";
  WriteLogEntry(1003, "Mahnung gespeichert");

  QStringList shown;
  QString title;
  bool readOnly = false;
  CAblProto dlg;
  WhenDialogShows([&](QDialog* d) {
    shown = Shown(d);
    title = d->windowTitle();
    readOnly = d->findChild<QPlainTextEdit*>("1084")->isReadOnly();
    d->findChild<QPushButton*>("2")->click();
  });
  EXPECT_EQ(dlg.exec(), 2);
  EXPECT_EQ(title, "Protokoll");
  EXPECT_TRUE(readOnly);
  // Three heading lines, entries 1003 and 1001, and the start record.
  ASSERT_GE(shown.size(), 6);
  EXPECT_EQ(shown[0].toStdString(), kSeparator);
  EXPECT_EQ(shown[1].toStdString(), "DATUM      UHRZEIT  DOC-NUMMER LOG-TEXT CLIENT=kasse.xx");
  EXPECT_EQ(shown[2].toStdString(), kSeparator);
  EXPECT_EQ(shown[3].toStdString(),
            "14.03.2026 09:05:07       1003 Mahnung gespeichert" + std::string(61, ' '));
  EXPECT_TRUE(shown[4].startsWith("14.03.2026 09:05:07       1001 Rechnung gedruckt"));
  EXPECT_TRUE(shown[5].startsWith("14.03.2026 09:05:07          0 Programm wurde gestartet"));
  EXPECT_FALSE(shown.join('\n').contains("anderes Profil"));
  ASSERT_EQ(dlg.m_lines.size(), 6u);
  // The heading lines carry their line end in m_lines, while an entry has just its 111 characters.
  EXPECT_EQ(dlg.m_lines[0], kSeparator + "\r\n");
  EXPECT_EQ(dlg.m_lines[3].size(), 111u);
}

TEST_F(CAblProtoTest, LooksAtTheNewestThousandRecordsOnly) {
  // With the start record the log holds 1005 records. The newest thousand are 1004 down to 5, so
  // entries 1 to 4 and the start record fall out.
  for (int i = 1; i <= 1004; ++i) WriteLogEntry(i, "Eintrag " + std::to_string(i));
  CAblProto dlg;
  WhenDialogShows([](QDialog* d) { d->reject(); });
  dlg.exec();
  ASSERT_EQ(dlg.m_lines.size(), 3u + 1000u);
  EXPECT_NE(dlg.m_lines[3].find(" Eintrag 1004 "), std::string::npos);
  EXPECT_NE(dlg.m_lines.back().find(" Eintrag 5 "), std::string::npos);
}

TEST_F(CAblProtoTest, PrintsOnPrinterOneOrSaysItCannot) {
  State().printer1Name = "Buero_Laser";
  kalvo::test::StandInServices services;
  std::vector<LogPrintJob> jobs;
  CAblProto dlg;
  WhenDialogShows([&](QDialog* d) {
    // No printing way installed yet: the printer counts as not opened, the viewer stays.
    d->findChild<QPushButton*>("1085")->click();
    EXPECT_TRUE(d->isVisible());
    // Set between two clicks on the same open dialog: the first click still reached the default
    // service and gave the message, the second arrives here.
    services.printLogLines = [&](const LogPrintJob& job) {
      jobs.push_back(job);
      // A default Outcome counts as success, so the second click adds no message to the
      // transcript.
      return Outcome();
    };
    d->findChild<QPushButton*>("1085")->click();
    d->reject();
  });
  dlg.exec();
  auto t = Prompter().Transcript();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text,
            "Der vorkonfigurierte Drucker 'Buero_Laser' konnte nicht geöffnet werden!\r\nBitte "
            "selektieren Sie unter Datei->Druckereinstellungen Ihren 1.Drucker");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].printerName, "Buero_Laser");
  EXPECT_EQ(jobs[0].documentName, "KalventoLogDatei");
  EXPECT_EQ(jobs[0].fontName, "Courier New");
  EXPECT_EQ(jobs[0].pointSize, 7);
  EXPECT_EQ(jobs[0].lines, dlg.m_lines);
}

// Through the real printout: a frame that holds no line is refused, the viewer tells it once and
// nothing reaches the printer.
TEST_F(CAblProtoTest, APrintoutTheFrameCannotHoldIsToldOnce) {
  std::filesystem::create_directories(Dir().File("jobs"));
  auto backend = std::make_shared<PdfFilePrinterBackend>(Dir().File("jobs/"),
                                                         std::vector<std::string>{"Buero_Laser"});
  SetPrinterBackend(backend);
  kalvo::test::StandInServices services;
  services.printLogLines = PrintLogOnPrinter;
  State().printer1Name = "Buero_Laser";
  Layout().InitDefaults();
  // After InitDefaults(), which would otherwise put the usual height back.
  Layout().a4Frame.height = 50;
  CAblProto dlg;
  WhenDialogShows([&](QDialog* d) {
    d->findChild<QPushButton*>("1085")->click();
    d->reject();
  });
  dlg.exec();
  std::vector<std::string> texts;
  for (const auto& r : Prompter().Transcript()) texts.push_back(r.text);
  EXPECT_EQ(texts, std::vector<std::string>{"Ungültige Seitenmaße bei Drucker 1! Abbruch!"});
  EXPECT_TRUE(backend->Jobs().empty());
  // The backend is set program-wide, so it is taken out before the next test.
  SetPrinterBackend(nullptr);
}
