// The running kalvo against the programs that talk to it on its channel: one that goes away
// while its command's dialog is open, one that sends a line without end, one that asks for a
// command the menu does not offer, and the exit command that arrives while a dialog is open.
#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <functional>
#include <chrono>
#include <csignal>
#include <sys/types.h>
#include <thread>

#include "platform/InstanceChannel.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

using namespace kalvo;
using kalvo::test::ProgramRun;

namespace {

constexpr int kAboutCommand = 40049;  // opens the about dialog and waits in its loop

// A real X display of its own (Xvfb), and keys typed on it as a user types them (xdotool).
class XDisplay {
 public:
  XDisplay() {
    // Xvfb picks a free display and names it on standard output once it takes clients.
    server_.setStandardErrorFile(QProcess::nullDevice());
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!server_.waitForStarted(10000)) return;
    while (!server_.canReadLine() && server_.waitForReadyRead(20000)) {
    }
    const QByteArray line = server_.readLine().trimmed();
    if (!line.isEmpty()) name_ = ":" + line.toStdString();
  }
  ~XDisplay() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }
  const std::string& Name() const { return name_; }
  // xdotool with these arguments on this display; true when it ended with 0 in time. What it
  // printed goes to *out when given.
  bool Xdotool(const QStringList& args, QByteArray* out = nullptr, int timeoutMs = 20000) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", QString::fromStdString(name_));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(out ? QProcess::ForwardedErrorChannel : QProcess::ForwardedChannels);
    p.start("xdotool", args);
    if (!p.waitForFinished(timeoutMs)) {
      p.kill();
      p.waitForFinished(5000);
      return false;
    }
    if (out) *out = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  // The id of the visible window with this title, or empty.
  QString VisibleWindow(const QString& title) {
    QByteArray out;
    if (!Xdotool({"search", "--onlyvisible", "--name", title}, &out)) return {};
    const auto ids = out.trimmed().split('\n');
    return ids.isEmpty() ? QString() : QString::fromLatin1(ids.last().trimmed());
  }
  // Escape in the window with this title once it is there; true when the window has gone. The
  // press can close the dialog before its release is sent, and xdotool then fails on the gone
  // window: whether the key went in is told by the window going, not by xdotool's exit code.
  bool PressEscapeIn(const QString& title, int timeoutMs = 40000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool tried = false;
    while (std::chrono::steady_clock::now() < end) {
      const QString id = VisibleWindow(title);
      if (id.isEmpty()) {
        if (tried) return true;
      } else {
        Xdotool({"windowfocus", "--sync", id, "key", "--window", id, "Escape"});
        tried = true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  QProcess server_;
  std::string name_;
};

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
  // Bounded by time, not tries: a loaded machine starts the program slowly.
  static bool Eventually(const std::function<bool()>& done, int timeoutMs = 40000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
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

// On a real X display, as a second program does it: the asker sends a command whose dialog
// opens and goes away at once; the user closes the dialog with Escape, and the program goes on.
TEST_F(InstanceRequests, AnAskerThatGoesAtOnceLeavesTheProgramRunningOnAnXDisplay) {
  XDisplay display;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  for (const auto& [command, title] : {std::pair{40065, "^Einstellungen$"}, std::pair{40115, "ffnen$|^Open$"}}) {
    SCOPED_TRACE(command);
    ProgramRun run(Dir().Path(), {}, {}, {},
                   {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + QString::fromStdString(display.Name())});
    ASSERT_TRUE(run.WaitForWindow(40000));
    {
      QLocalSocket asking;
      asking.connectToServer(QString::fromStdString(run.Channel()));
      ASSERT_TRUE(asking.waitForConnected(2000));
      asking.write("COMMAND " + QByteArray::number(command) + "\n");
      ASSERT_TRUE(asking.waitForBytesWritten(2000));
    }
    ASSERT_TRUE(display.PressEscapeIn(title)) << "the dialog did not open, or Escape did not close it";
    // Another request goes round the main loop once the dialog's loop has returned.
    EXPECT_EQ(run.Request("PING", 5000).value_or("<none>"), "OK");
    EXPECT_EQ(run.Process().state(), QProcess::Running) << "exit status " << run.Process().exitStatus();
    EXPECT_EQ(run.Request("COMMAND 57665", 5000).value_or("<none>"), "OK");
    EXPECT_TRUE(EndedInOrder(run)) << "exit status " << run.Process().exitStatus() << ", code "
                                   << run.Process().exitCode();
  }
}

// A second program with -I1 while the first cannot answer (stopped, as in a long start-up):
// the second leaves the first its channel, and once it has ended a plain start still brings the
// first forward.
TEST_F(InstanceRequests, ASecondProgramWithI1LeavesTheFirstItsChannel) {
  ProgramRun first(Dir().Path(), {});
  ASSERT_TRUE(first.WaitForWindow());
  const std::string secondFolder = Dir().File("zweiter/");
  std::filesystem::create_directories(secondFolder);
  kalvo::test::WriteMinimalDataFolder(secondFolder);
  const QStringList sameChannel = {"KALVO_INSTANCE_CHANNEL=" + QString::fromStdString(first.Channel())};
  ::kill(pid_t(first.Process().processId()), SIGSTOP);
  {
    ProgramRun second(secondFolder, {"-I1"}, {}, {}, sameChannel);
    const bool started = Eventually([&] {
      const auto log = kalvo::test::EventLogTexts(secondFolder);
      return !log.empty() && log.front() == "Programm wurde gestartet";
    });
    ::kill(pid_t(first.Process().processId()), SIGCONT);
    ASSERT_TRUE(started) << "the second program did not come up";
    // The second runs its own window; the asker may reach either while both run.
    second.Process().terminate();
    ASSERT_TRUE(second.WaitForEnd(20000));
  }
  EXPECT_EQ(first.Request("PING", 5000).value_or("<none>"), "OK") << "the first lost its channel";
  ProgramRun plain(secondFolder, {}, {}, {}, sameChannel);
  EXPECT_TRUE(plain.WaitForEnd(40000)) << "a plain start opened a window of its own";
  EXPECT_EQ(first.Request("ACTIVATE", 5000).value_or("<none>"), "OK 2") << "brought forward by the plain start";
  EXPECT_EQ(first.Request("COMMAND 57665", 5000).value_or("<none>"), "OK");
  EXPECT_TRUE(EndedInOrder(first));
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

// A caller runs only what the menu would run now: a greyed entry (the copy mail without a copy
// address, the message to all workstations without multi-user operation), a number that is no
// command and any command while a dialog is open over the window are refused as an unknown
// request is, and nothing opens.
TEST_F(InstanceRequests, AGreyedOrUnknownCommandIsRefused) {
  ProgramRun run(Dir().Path(), {});
  ASSERT_TRUE(run.WaitForWindow());
  // The start's own messages (this folder has no databases) come with the overview's rows.
  run.Request("ROWS", 10000);
  const size_t shownAtStart = run.Prompts().size();
  for (const char* request : {"COMMAND 40119", "COMMAND 40126", "COMMAND 99999"}) {
    SCOPED_TRACE(request);
    EXPECT_EQ(run.Request(request, 5000).value_or("<none>"), "ERR");
  }
  const std::vector<std::string> shown = run.Prompts();
  for (size_t i = shownAtStart; i < shown.size(); ++i) ADD_FAILURE() << "shown: " << shown[i];
  // What the menu offers still runs: the about dialog opens and waits for its user. While it is
  // open the menu takes nothing, so no second dialog opens over it.
  QLocalSocket asking;
  EXPECT_TRUE(OpenAboutDialog(run, asking));
  EXPECT_EQ(run.Request("COMMAND " + std::to_string(kAboutCommand), 5000).value_or("<none>"),
            "ERR");
  EXPECT_EQ(run.Request("COMMAND 57665", 5000).value_or("<none>"), "OK");
  EXPECT_TRUE(EndedInOrder(run));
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
