// SIGTERM ends the program in order whatever dialog is open: during the start-up's message on a
// machine without printers (shown once the window is up), and while a message box of a command
// waits in the main loop.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <cstdlib>
#include <unistd.h>

#include "app/ui/frame/CKentoApp.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/ProgramTermination.h"
#include "core/CommandIds.h"
#include "core/MessageBox.h"
#include "core/ui/CFrageJaNein.h"
#include "core/ui/QtPrompter.h"
#include "mainwindow/RunningWindow.h"
#include "printing/PdfFilePrinterBackend.h"
#include "printing/PrinterBackend.h"

namespace kalvo {
namespace {

class Termination : public test::RunningWindow {
 protected:
  void SetUp() override {
    RunningWindow::SetUp();
    // Message boxes that wait for a person, as in the program.
    SetPrompter(std::make_shared<QtPrompter>());
  }
  // Sends SIGTERM to this process as soon as a message box shows; its text is kept.
  void SignalWhenAMessageShows() {
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [this, poll, tries] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<CFrageJaNein*>(w); box && box->isVisible()) {
          shownText_ = box->findChild<QPlainTextEdit*>()->toPlainText().toStdString();
          for (QWidget* other : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<CKentoDlg*>(other))
              windowUpFirst_ = main->windowHandle() && main->windowHandle()->isExposed();
          poll->stop();
          poll->deleteLater();
          ::raise(SIGTERM);
          // Bounded: a box the signal leaves open is closed here, and the test fails.
          QTimer::singleShot(10000, [this] {
            for (QWidget* open : QApplication::topLevelWidgets())
              if (auto* b = qobject_cast<CFrageJaNein*>(open); b && b->isVisible()) {
                leftOpen_ = true;
                b->reject();
              }
          });
          return;
        }
      }
      if (++*tries > 1000) {
        poll->stop();
        poll->deleteLater();
      }
    });
    poll->start(10);
  }
  bool Ended() {
    for (const std::string& t : LogTexts())
      if (t == "Programm wurde beendet") return true;
    return false;
  }
  std::string shownText_;
  bool windowUpFirst_ = false;  // the main window was on the screen when the box showed
  bool leftOpen_ = false;
};

TEST_F(Termination, ASignalDuringTheStartUpsMessageEndsTheProgram) {
  // No printer at all: the start-up tells so in a message box.
  SetPrinterBackend(std::make_shared<PdfFilePrinterBackend>(Dir().File("printed/"),
                                                            std::vector<std::string>{}));
  const std::string channel = "kalvo-termination-" + std::to_string(::getpid());
  ::setenv("KALVO_INSTANCE_CHANNEL", channel.c_str(), 1);
  SignalWhenAMessageShows();
  CKentoApp app;
  app.InitInstance({});  // returns once the program has ended
  ::unsetenv("KALVO_INSTANCE_CHANNEL");
  EXPECT_EQ(shownText_, "Sie haben keinen Standarddrucker definiert!\nDies kann zu Fehlern führen!");
  EXPECT_TRUE(windowUpFirst_) << "the printers are asked for once the window is up";
  EXPECT_TRUE(TerminationRequested());
  EXPECT_FALSE(leftOpen_) << "the signal closed the message box";
  EXPECT_TRUE(Ended()) << "the end is written to the event log";
}

TEST_F(Termination, ASignalWhileACommandsMessageWaitsEndsTheMainLoop) {
  Start();
  InstallTerminationSignals(Dlg());
  RunSteps({Do([&] {
    SignalWhenAMessageShows();
    Dlg().OnCommand(cmd::DeleteSqlLog);  // "Sql Logfile löschen": there is none, a message says so
  })});
  EXPECT_EQ(shownText_, "Es existiert kein Log-File zum Löschen.");
  EXPECT_FALSE(leftOpen_) << "the signal closed the message box";
  EXPECT_TRUE(Dlg().HasEnded());
  EXPECT_TRUE(Ended());
}

}  // namespace
}  // namespace kalvo
