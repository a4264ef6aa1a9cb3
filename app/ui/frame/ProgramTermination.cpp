#include "app/ui/frame/ProgramTermination.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "app/automation/AutomationState.h"
#include "app/ui/frame/CKentoDlg.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/log/LogSync.h"

namespace kalvo {
namespace {

int g_signalPipe[2] = {-1, -1};
bool g_requested = false;
const bool g_reset = RegisterGlobalReset([] { g_requested = false; });

// A signal is taken by the window's thread; one that thread never takes (it waits in a call
// that does not return, or reads without end) ends the program after this many seconds.
constexpr unsigned kSignalTakenWithinSeconds = 10;
static_assert(kSignalTakenWithinSeconds == 10, "the note on standard error names the seconds");
volatile std::sig_atomic_t g_signalled = 0;
volatile std::sig_atomic_t g_signalTaken = 0;
volatile std::sig_atomic_t g_forcedEndCode = 128 + SIGTERM;

void OnTerminateSignal(int) {
  // The log's last entries are on the disk even if the program never gets to its shutdown.
  SyncLogFromSignal();
  if (!g_signalled) {
    g_signalled = 1;
    ::alarm(kSignalTakenWithinSeconds);
  }
  char c = 1;
  (void)!::write(g_signalPipe[1], &c, 1);
}

void OnSignalNotTaken(int) {
  if (!g_signalled || g_signalTaken) return;
  SyncLogFromSignal();
  static const char text[] =
      "kalvo: Das Programm hat auf das Signal zum Beenden nicht innerhalb von 10 Sekunden "
      "reagiert und wurde sofort beendet.\n";
  (void)!::write(STDERR_FILENO, text, sizeof text - 1);
  ::_exit(g_forcedEndCode);
}

bool ClosesAtOnce(QWidget* w, const QWidget* main) {
  return w != main && w->isVisible() && (qobject_cast<QDialog*>(w) || qobject_cast<QMenu*>(w));
}

// Closes a dialog or menu the way its Cancel does; the code that opened it sees a refusal.
void CloseNow(QWidget* w) {
  if (auto* d = qobject_cast<QDialog*>(w))
    d->reject();
  else
    w->close();
}

// While the program ends, a dialog that opens (a question of the code that goes on after a
// closed one) is closed as soon as it shows.
class CloseWhatOpens : public QObject {
 public:
  explicit CloseWhatOpens(CKentoDlg* main) : QObject(main), m_main(main) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow() && ClosesAtOnce(w, m_main)) {
        QPointer<QWidget> target(w);
        QTimer::singleShot(0, w, [target] {
          if (target && target->isVisible()) CloseNow(target);
        });
      }
    }
    return false;
  }

 private:
  CKentoDlg* m_main;
};

}  // namespace

bool TerminationRequested() { return g_requested; }

bool DialogOrMenuOpen(const CKentoDlg& dlg) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (ClosesAtOnce(w, &dlg)) return true;
  return false;
}

void RequestTermination(CKentoDlg& dlg) {
  if (!g_requested) {
    g_requested = true;
    qApp->installEventFilter(new CloseWhatOpens(&dlg));
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (ClosesAtOnce(w, &dlg)) CloseNow(w);
  // Once the closed dialogs' loops have returned, the main window ends.
  QPointer<CKentoDlg> main(&dlg);
  QTimer::singleShot(0, &dlg, [main] {
    if (main) main->EndOnSignal();
  });
}

void InstallTerminationSignals(CKentoDlg& dlg) {
  InstallTerminationSignals(dlg, [&dlg] { RequestTermination(dlg); });
}

void InstallTerminationSignals(QObject& owner, std::function<void()> end) {
  g_requested = false;
  ::alarm(0);
  g_signalled = 0;
  g_signalTaken = 0;
  // An unattended run ended before its work says so; any other end forced on a signal says
  // which signal.
  g_forcedEndCode = Options().exitAfterAutomation ? int(RunOutcome::NotRun) : 128 + SIGTERM;
  if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &owner);
  QObject::connect(notifier, &QSocketNotifier::activated, &owner, [end] {
    g_signalTaken = 1;
    char buf[16];
    while (::read(g_signalPipe[0], buf, sizeof buf) > 0) {
    }
    end();
  });
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &owner,
                   [end](QSessionManager&) { end(); });
  struct sigaction sa = {};
  sa.sa_handler = OnTerminateSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
  struct sigaction late = {};
  late.sa_handler = OnSignalNotTaken;
  sigemptyset(&late.sa_mask);
  ::sigaction(SIGALRM, &late, nullptr);
}

}  // namespace kalvo
