// An unattended run through the program's own entry: it ends by itself, does its work and puts no
// window on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <cstdlib>
#include <filesystem>

#include "app/ui/frame/CKentoApp.h"
#include "core/FileHelpers.h"
#include "mainwindow/RunningWindow.h"
#include "support/TestSupport.h"

namespace kalvo {
namespace {

// What the run showed: windows exposed, widgets painted.
class ShownCounter : public QObject {
 public:
  int exposed = 0;
  int painted = 0;

 protected:
  // Installed on the application, this sees the events of all its objects in the main thread. It
  // returns false so that each event still reaches its target and the run behaves as it would
  // without the counter.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) {
      // An expose event also arrives when a window stops being exposed, so the state is asked as
      // well.
      if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) ++exposed;
    } else if (event->type() == QEvent::Paint && watched->isWidgetType()) {
      ++painted;
    }
    return false;
  }
};

class UnattendedWindow : public test::RunningWindow {};

TEST_F(UnattendedWindow, AnUnattendedRunDoesItsWorkWithoutShowingItsWindow) {
  const std::string tpl = Dir().File("VORLAGE3.QZR");
  test::WriteBytes(tpl,
                   "0\r\n0\r\n0\r\n14\r\n1\r\n0\r\n\r\n1\r\n\r\n\r\n\r\n"
                   "2\t\tBeratung\t20\t80.00\t160.00\t\t\r\n");
  // The process id keeps test processes that run at the same time on different channel names.
  const std::string channel = "kalvo-unattended-window-" + std::to_string(::getpid());
  ::setenv("KALVO_INSTANCE_CHANNEL", channel.c_str(), 1);
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool prints;
  };
  // The order matters: both cases look for the same .OK file, which the second leaves behind, so
  // the case that expects none has to come first.
  const Case cases[] = {
      {"nothing to do", {"-I1", "-N", "-E"}, false},
      {"an invoice stored and printed", {"-I1", "-N", "-E", "-G3;" + tpl}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShownCounter shown;
    // Installed before the application object exists, so windows of the start-up count too.
    qApp->installEventFilter(&shown);
    CKentoApp app;
    app.InitInstance(c.args);  // returns once the run has ended
    qApp->removeEventFilter(&shown);
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(shown.exposed, 0);
    EXPECT_EQ(shown.painted, 0);
    EXPECT_EQ(FileExists(tpl + ".OK") != 0, c.prints);
  }
  ::unsetenv("KALVO_INSTANCE_CHANNEL");
  size_t printed = 0;
  // A missing directory throws here and fails the test; each comparison adds 0 or 1.
  for (const auto& e : std::filesystem::directory_iterator(Dir().File("printed")))
    printed += e.path().extension() == ".pdf";
  EXPECT_GT(printed, 0u);
}

}  // namespace
}  // namespace kalvo
