// The print button on a CUPS queue of the test script's scheduler (scripts/cups-test-server.sh)
// as the status line tells it: a job that waits on a stopped queue is not called printed, and a
// document printed before says that it was printed again. The invoice list and the address
// label, jobs of their own, wait the same way.
#include <set>

#include "app/ui/widgets/CColorStaticST.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "mainwindow/CupsWindow.h"
#include "printing/PrinterRoles.h"

namespace kalvo {
namespace {

// The scheduler's queue this test alone uses: it stops it.
constexpr const char* kQueue = "Angehalten";

std::string Lp(const QString& program, const QStringList& args, bool* ok = nullptr) {
  return test::RunCupsTool(program, args, ok);
}

class StoppedPrinter : public test::CupsWindow {
 protected:
  void SetUp() override {
    CupsWindow::SetUp();
    if (!IsSkipped()) HoldQueue(kQueue);
  }
  void TearDown() override {
    // The queue goes on again whatever happened, and nothing of this test waits in it.
    if (!IsSkipped()) Lp("cupsenable", {kQueue});
    if (!IsSkipped()) Lp("cancel", {"-a", kQueue});
    CupsWindow::TearDown();
  }
  std::string Status() { return Dlg().StatusLine()->text().toStdString(); }
  // Jobs that wait on the queue.
  static int Waiting() {
    return int(QString::fromStdString(Lp("lpstat", {"-o", kQueue}))
                   .split('\n', Qt::SkipEmptyParts)
                   .size());
  }
};

TEST_F(StoppedPrinter, AJobOnAStoppedQueueWaitsAndAReprintIsSaidToBeOne) {
  Start();
  std::string id;
  std::set<std::string> before;
  EXPECT_TRUE(RunSteps({
      Do([&] {
        for (int role : {1, 2}) {
          PrinterOptions options;
          options.deviceName = kQueue;
          PrinterRoleName(role) = kQueue;
          Dlg().RolePrinters().ForRole(role).SetBlocks({options, std::string(kQueue)});
        }
        SaveDocument(0, "Anna Berger");
      }),
      Until([&] { return Refilled(); }),
      Do([&] {
        id = Stored("SELECT MAX(ID) FROM protadr");
        bool stopped = false;
        Lp("cupsdisable", {kQueue}, &stopped);
        ASSERT_TRUE(stopped);
        before = Printed(kQueue);
        Prompter().ClearTranscript();
        Click(idc::PrintButton);  // F7
        EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
        EXPECT_NE(Status().find("Drucker angehalten – Auftrag wartet"), std::string::npos)
            << Status();
        EXPECT_EQ(Status().find("wurde gedruckt"), std::string::npos) << Status();
        EXPECT_EQ(Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id), "0");
        EXPECT_EQ(Waiting(), 1) << "the job waits in the queue";
      }),
      Do([&] {
        // Resumed, the queue prints the job that waited; the document is still unprinted.
        bool resumed = false;
        Lp("cupsenable", {kQueue}, &resumed);
        ASSERT_TRUE(resumed);
        const std::string job = NextPrinted(before, kQueue);
        ASSERT_FALSE(job.empty()) << "the waiting job did not print";
        before = Printed(kQueue);
        Click(idc::PrintButton);
        EXPECT_NE(Status().find("wurde gedruckt"), std::string::npos) << Status();
        EXPECT_NE(Stored("SELECT AUSGABE FROM protadr WHERE ID=" + id), "0");
        ASSERT_FALSE(NextPrinted(before, kQueue).empty());
      }),
      Do([&] {
        // Printed once more: the mark stays, the status line says what happened.
        before = Printed(kQueue);
        Prompter().ClearTranscript();
        Click(idc::PrintButton);
        EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
        EXPECT_NE(Status().find("wurde erneut gedruckt"), std::string::npos) << Status();
        EXPECT_FALSE(NextPrinted(before, kQueue).empty()) << "the reprint did not print";
      }),
  }));
}

TEST_F(StoppedPrinter, AListAndALabelOnAStoppedQueueWait) {
  Start();
  const struct {
    int command;
    std::string& printer;
    std::string what;
  } cases[] = {
      {cmd::PrintInvoiceList, State().printer1Name, "Rechnungsliste"},
      {cmd::PrintAddressLabel, State().printer3Name, "Adressettikette"},
  };
  std::set<std::string> before;
  EXPECT_TRUE(RunSteps({
      Do([&] { SaveDocument(0, "Anna Berger"); }),
      Until([&] { return Refilled(); }),
      Do([&] {
        bool stopped = false;
        Lp("cupsdisable", {kQueue}, &stopped);
        ASSERT_TRUE(stopped);
        before = Printed(kQueue);
        int waiting = 0;
        for (const auto& c : cases) {
          SCOPED_TRACE(c.what);
          c.printer = kQueue;
          Prompter().ClearTranscript();
          Dlg().StatusLine()->setText(QString());
          Dlg().OnCommand(c.command);
          EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
          EXPECT_NE(Status().find("Drucker angehalten – Auftrag wartet: " + c.what +
                                  " auf dem Drucker '" + kQueue + "'"),
                    std::string::npos)
              << Status();
          EXPECT_EQ(Status().find("wurde gedruckt"), std::string::npos) << Status();
          EXPECT_EQ(Waiting(), ++waiting) << "the job waits in the queue";
        }
      }),
      Do([&] {
        // Resumed, the queue prints what waited, and a label on it is printed again.
        bool resumed = false;
        Lp("cupsenable", {kQueue}, &resumed);
        ASSERT_TRUE(resumed);
        ASSERT_FALSE(NextPrinted(before, kQueue).empty()) << "the waiting jobs did not print";
        Dlg().OnCommand(cmd::PrintAddressLabel);
        EXPECT_TRUE(Messages().empty()) << ::testing::PrintToString(Messages());
        EXPECT_EQ(Status(), "Adressettikette wurde gedruckt");
      }),
  }));
}

}  // namespace
}  // namespace kalvo
