// The running kalvo against the programs that talk to it on its channel: one that goes away
// while its command's dialog is open, one that sends a line without end, and the exit command
// that arrives while a dialog is open.
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <chrono>
#include <thread>

#include "platform/InstanceChannel.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ProgramRun;

namespace {

constexpr int kAboutCommand = 40049;  // opens the about dialog and waits in its loop

class InstanceRequests : public kalvo::test::KalvoTest {
 protected:
  void SetUp() override {
    KalvoTest::SetUp();
    kalvo::test::WriteMinimalDataFolder(Dir().Path());
  }
  // Sends the about command on a connection of its own and returns once the dialog is open:
  // that request stays unanswered while other requests are served.
  bool OpenAboutDialog(ProgramRun& run, QLocalSocket& asking) {
    asking.connectToServer(QString::fromStdString(run.Channel()));
    if (!asking.waitForConnected(2000)) return false;
    asking.write(QByteArray("COMMAND ") + QByteArray::number(kAboutCommand) + "\n");
    if (!asking.waitForBytesWritten(2000)) return false;
    for (int i = 0; i < 5; ++i) {
      if (!run.Request("PING")) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    asking.waitForReadyRead(100);
    return asking.bytesAvailable() == 0;
  }
  bool EndedInOrder(ProgramRun& run) {
    if (!run.WaitForEnd(15000)) return false;
    auto log = kalvo::test::EventLogTexts(Dir().Path());
    return run.Process().exitStatus() == QProcess::NormalExit && run.Process().exitCode() == 0 &&
           !log.empty() && log.back() == "Programm wurde beendet";
  }
};

TEST_F(InstanceRequests, AnAskerThatGoesAwayDuringItsDialogLeavesTheProgramRunning) {
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForWindow());
  {
    QLocalSocket asking;
    ASSERT_TRUE(OpenAboutDialog(run, asking));
    asking.abort();
  }
  // SIGTERM closes the dialog; the gone asker's answer has nowhere to go.
  run.Process().terminate();
  EXPECT_TRUE(EndedInOrder(run)) << "exit status " << run.Process().exitStatus() << ", code "
                                 << run.Process().exitCode();
}

TEST_F(InstanceRequests, TheExitCommandEndsTheProgramWhileADialogIsOpen) {
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForWindow());
  QLocalSocket asking;
  ASSERT_TRUE(OpenAboutDialog(run, asking));
  EXPECT_EQ(run.Request("COMMAND 57665", 5000).value_or("<none>"), "OK");
  EXPECT_TRUE(EndedInOrder(run));
  // The about request was answered once its dialog had closed.
  asking.waitForReadyRead(1000);
  EXPECT_EQ(asking.readLine().trimmed().toStdString(), "OK");
}

TEST_F(InstanceRequests, ALineWithoutEndIsCutOffAndTheChannelStillServes) {
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForWindow());
  QLocalSocket flood;
  flood.connectToServer(QString::fromStdString(run.Channel()));
  ASSERT_TRUE(flood.waitForConnected(2000));
  const QByteArray chunk(1 << 20, 'x');
  qint64 sent = 0;
  // At most 256 MiB: the program drops the connection long before.
  for (int i = 0; i < 256 && flood.state() == QLocalSocket::ConnectedState; ++i) {
    if (flood.write(chunk) < 0) break;
    if (!flood.waitForBytesWritten(2000)) break;
    sent += chunk.size();
  }
  EXPECT_NE(flood.state(), QLocalSocket::ConnectedState) << "still taken after " << sent << " bytes";
  EXPECT_LT(sent, qint64(64) << 20);
  EXPECT_EQ(run.Request("PING").value_or("<none>"), "OK");
  EXPECT_EQ(run.Request("COMMAND 57665", 5000).value_or("<none>"), "OK");
  EXPECT_TRUE(EndedInOrder(run));
}

}  // namespace
