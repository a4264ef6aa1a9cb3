// A print service that hangs, as the running window meets it: a CUPS scheduler of the test's own,
// stopped with SIGSTOP. Each action waits for it once, within the one bound, however often it
// asks; the start, the printer dialog and a print say that the print service does not answer.
#include <QDialog>
#include <QThread>
#include <chrono>
#include <cstdlib>

#include "core/CommandIds.h"
#include "mainwindow/RunningWindow.h"
#include "printing/PrinterBackend.h"
#include "printing/PrinterRoles.h"
#include "printing/cups/CupsPrinterBackend.h"
#include "support/PrivateScheduler.h"
#include "support/SilentServer.h"

namespace kalvo {
namespace {

using Clock = std::chrono::steady_clock;

// Far below what six questions of 5 seconds each cost; one bound of a few seconds.
constexpr auto kOneBound = std::chrono::seconds(15);

class FrozenPrintService : public test::RunningWindow {};

TEST_F(FrozenPrintService, EachActionWaitsForTheSchedulerOnce) {
  if (!std::getenv("KALVO_CUPS_DIR"))
    GTEST_SKIP() << "no CUPS test server (scripts/cups-test-server.sh starts one)";
  test::PrivateScheduler cups;
  ASSERT_TRUE(cups.Started()) << "the test's own scheduler did not start";
  test::CupsServerScope scope(cups.Address());
  SetPrinterBackend(std::make_shared<CupsPrinterBackend>());
  ASSERT_TRUE(cups.Freeze());

  const Clock::time_point started = Clock::now();
  Start();
  Clock::time_point asked;
  Clock::duration toDialog{};
  EXPECT_TRUE(RunSteps({
      // The start asks for the printers of six roles; its waits keep the window drawn in loops of
      // their own, where the steps would run too.
      Until([] { return QThread::currentThread()->loopLevel() <= 1; }),
      Do([&] {
        EXPECT_FALSE(Printers().ServiceProblem().empty()) << "the start asked CUPS";
        EXPECT_LT(Clock::now() - started, kOneBound);
        SaveDocument(0, "Anna Berger");
      }),
      Until([&] { return Refilled(); }),
      Do([&] {
        // Ctrl+D: the printer dialog reads the six roles' printers.
        WhenDialogOpens([&](QDialog&) { toDialog = Clock::now() - asked; });
        asked = Clock::now();
        Dlg().OnCommand(cmd::PrinterSettings);
        EXPECT_TRUE(DialogOpened());
        EXPECT_LT(toDialog, kOneBound);
      }),
      Do([&] {
        // F7 is told that the print service does not answer.
        for (int role : {1, 2}) {
          PrinterOptions options;
          options.DeviceName = "Standard";
          PrinterRoleName(role) = "Standard";
          Dlg().RolePrinters().ForRole(role).SetBlocks({options, std::string("Standard")});
        }
        Prompter().ClearTranscript();
        asked = Clock::now();
        Click(idc::PrintButton);
        EXPECT_LT(Clock::now() - asked, kOneBound);
        const std::vector<std::string> told = Messages();
        ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(told);
        EXPECT_NE(told[0].find("Der Druckdienst (CUPS) antwortet nicht."), std::string::npos)
            << told[0];
      }),
  }));
}

}  // namespace
}  // namespace kalvo
