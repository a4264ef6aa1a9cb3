// A print service that hangs, as the running window meets it: a CUPS scheduler of the test's own,
// stopped with SIGSTOP. Each action waits for it once, within the one bound, however often it
// asks; the start, the printer dialog, a print and Qt's print dialog say that the print service
// does not answer.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "core/CommandIds.h"
#include "mainwindow/RunningWindow.h"
#include "printing/CPrinterSettings.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterRoles.h"
#include "printing/cups/CupsPrinterBackend.h"
#include "printing/ui/PrintDialog.h"
#include "support/PrivateScheduler.h"
#include "support/SilentServer.h"

namespace kalvo {
namespace {

using Clock = std::chrono::steady_clock;

// Far below what six questions of 5 seconds each cost; one bound of a few seconds.
constexpr auto kOneBound = std::chrono::seconds(15);

class FrozenPrintService : public test::RunningWindow {
 protected:
  void SetUp() override {
    if (!std::getenv("KALVO_CUPS_DIR"))
      GTEST_SKIP() << "no CUPS test server (scripts/cups-test-server.sh starts one)";
    RunningWindow::SetUp();
    cups_.emplace();
    ASSERT_TRUE(cups_->Started()) << "the test's own scheduler did not start";
    scope_.emplace(cups_->Address());
    SetPrinterBackend(std::make_shared<CupsPrinterBackend>());
  }
  void TearDown() override {
    SetPrintDialogRunner(nullptr);
    RunningWindow::TearDown();
    scope_.reset();
    cups_.reset();  // resumed and ended, whatever the test did
  }
  std::optional<test::PrivateScheduler> cups_;
  std::optional<test::CupsServerScope> scope_;
};

TEST_F(FrozenPrintService, EachActionWaitsForTheSchedulerOnce) {
  ASSERT_TRUE(cups_->Freeze());

  const Clock::time_point started = Clock::now();
  Start();
  Clock::time_point asked, saved;
  Clock::duration toDialog{};
  // What the start met and when, so a run that fails says how the scheduler looked to it.
  std::string atStart;
  Clock::duration startTook{};
  EXPECT_TRUE(RunSteps({
      // The start asks for the printers of six roles; its waits keep the window drawn in loops of
      // their own, where the steps would run too.
      Until([] { return QThread::currentThread()->loopLevel() <= 1; }),
      Do([&] {
        atStart = Printers().ServiceProblem();
        startTook = Clock::now() - started;
        EXPECT_FALSE(atStart.empty()) << "the start asked CUPS";
        EXPECT_LT(startTook, kOneBound);
        SaveDocument(0, "Anna Berger");
      }),
      Until([&] { return Refilled(); }),
      Do([&] {
        // Ctrl+D: the printer dialog reads the six roles' printers. "Speichern" has the window
        // load them again.
        WhenDialogOpens([&](QDialog& d) {
          toDialog = Clock::now() - asked;
          saved = Clock::now();
          for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == "Speichern") b->click();
        });
        asked = Clock::now();
        Dlg().OnCommand(cmd::PrinterSettings);
        EXPECT_TRUE(DialogOpened());
        EXPECT_LT(toDialog, kOneBound);
      }),
      Until([] { return QThread::currentThread()->loopLevel() <= 1; }),
      Do([&] {
        // F7 is told that the print service does not answer.
        for (int role : {1, 2}) {
          PrinterOptions options;
          options.deviceName = "Standard";
          PrinterRoleName(role) = "Standard";
          Dlg().RolePrinters().ForRole(role).SetBlocks({options, std::string("Standard")});
        }
        Prompter().ClearTranscript();
        asked = Clock::now();
        Click(idc::PrintButton);
        EXPECT_LT(Clock::now() - asked, kOneBound);
        // The reload after the save and F7 are two actions of one wait each, not seven.
        EXPECT_LT(Clock::now() - saved, kOneBound);
        const std::vector<std::string> told = Messages();
        ASSERT_EQ(told.size(), 1u)
            << ::testing::PrintToString(told) << "; the start took "
            << std::chrono::duration_cast<std::chrono::milliseconds>(startTook).count()
            << " ms and met: " << atStart;
        EXPECT_NE(told[0].find("Der Druckdienst (CUPS) antwortet nicht."), std::string::npos)
            << told[0];
      }),
  }));
}

// Qt's print dialog asks CUPS for the printer the user steps to; a scheduler that hangs by then is
// asked within the bound first, the step is not made and the user is told.
TEST_F(FrozenPrintService, AnotherPrinterInThePrintDialogIsAskedForWithinTheBound) {
  InstallPrintDialog();
  Start();
  bool opened = false;
  int before = -1, after = -1;
  Clock::duration took{};
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveDocument(0, "Anna Berger"); }),
      Until([&] { return Refilled(); }),
      Do([&] {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
          auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
          if (!d) return;
          poll->stop();
          poll->deleteLater();
          opened = true;
          auto* printers = d->findChild<QComboBox*>("printers");
          if (printers && cups_->Freeze()) {
            before = printers->currentIndex();
            Prompter().ClearTranscript();
            const Clock::time_point asked = Clock::now();
            QTest::keyClick(printers, Qt::Key_Down);
            took = Clock::now() - asked;
            after = printers->currentIndex();
          }
          d->reject();
        });
        poll->start(10);
        Dlg().OnCommand(cmd::PrintWithDialog);  // Ctrl+Shift+F7
      }),
  }));
  ASSERT_TRUE(opened) << "the print dialog did not open";
  ASSERT_GE(before, 0) << "no printer list in the print dialog";
  EXPECT_LT(took, kOneBound);
  EXPECT_EQ(after, before) << "the step to another printer was made";
  const std::vector<std::string> told = Messages();
  ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
  EXPECT_NE(told[0].find("Der Druckdienst (CUPS) antwortet nicht."), std::string::npos) << told[0];
}

}  // namespace
}  // namespace kalvo
