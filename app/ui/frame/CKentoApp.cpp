#include "app/ui/frame/CKentoApp.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <QApplication>
#include <QTreeWidget>

#include "app/CommandLine.h"
#include "app/automation/UnattendedRun.h"
#include "app/automation/UnattendedServices.h"
#include "app/automation/UnattendedSteps.h"
#include "app/ui/automation/RunNotDone.h"
#include "app/ui/frame/CKentoDlg.h"
#include "app/ui/frame/ProgramTermination.h"
#include "app/ui/mail/MailCommands.h"
#include "app/ui/overview/OverviewListCommands.h"
#include "app/ui/overview/OverviewPart.h"
#include "app/ui/overview/OverviewRefill.h"
#include "core/CommandIds.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "messaging/InUseMarker.h"
#include "messaging/WorkstationIdentity.h"
#include "messaging/network/MultiUserLink.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/InstanceChannel.h"
#include "updater/KalvoupdSize.h"

namespace kalvo {
namespace {

OsVersionInfo g_os;

std::string CurrentFolder() {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return "./";
  return EnsureTrailingSlash(buf);
}

// "id:column 1" of every overview row, separated by ";".
std::string OverviewRowsText(CKentoDlg& dlg) {
  dlg.Refill().RunWaiting();  // the start-up's rows, not the empty list before them
  std::string text;
  const OverviewPart* list = dlg.Overview();
  for (int i = 0; i < list->RowCount(); ++i) {
    if (i) text += ';';
    text += std::to_string(list->RowId(i)) + ":" + list->RowText(i, 1);
  }
  return text;
}

// An -E run that was to make a document (-D, -G).
bool UnattendedWork() {
  const ProgramOptions& o = Options();
  return o.exitAfterAutomation != 0 &&
         (!o.commandFilePath.empty() || o.autoDocumentCustomerNumber != 0 ||
          !o.autoDocumentTemplatePath.empty());
}

std::string MarkerNE() {
  std::string p = Paths().inUseMarkerPath;
  return p.substr(0, p.size() - 1);  // kalvo.NET -> kalvo.NE
}

}  // namespace

OsVersionInfo& OsVersion() { return g_os; }

void CKentoApp::DetectOsVersion() {
  struct utsname u;
  if (::uname(&u) == 0) g_os.system = std::string(u.sysname) + " " + u.release;
  g_os.administrator = Host::Current().administrator;
}

int CKentoApp::ActivateRunningInstance() {
  // A window that is busy answers late; giving up early would bring it forward a second time
  // from the fallback below. Nothing listening is refused at once, so a first start waits not.
  return SendInstanceRequest("ACTIVATE", 5000) ? 0 : 1;
}

bool CKentoApp::InitInstance(const std::vector<std::string>& args) {
  ProgramOptions& o = Options();
  if (!args.empty() && ParseCommandLine(args) == 0) {
    if (o.exitAfterAutomation) m_exitCode = int(RunOutcome::InputRefused);
    return false;
  }
  if (o.detectOperatingSystem) DetectOsVersion();
  // The window brought forward does not take over the run: its caller must learn that.
  auto declined = [this] {
    if (!UnattendedWork()) return;
    ReportRunNotDone();
    m_exitCode = int(RunOutcome::NotRun);
  };
  if (o.skipInstanceCheck == 0 && ActivateRunningInstance() == 0) {
    declined();
    return false;
  }

  Paths().inUseMarkerPath = CurrentFolder() + "kalvo.NET";
  m_multiUser = FileExists(MarkerNE()) && o.multiUserDisabled == 0;
  Net().multiUserOn = m_multiUser;

  if (UnattendedRun::WithoutWindow()) {
    RunWithoutWindow();
    return false;
  }
  CKentoDlg dlg;
  InstanceServer channel([&dlg](const std::string& request) -> std::string {
    if (request == "ACTIVATE") {
      dlg.BringToFront();
      return "OK " + std::to_string(dlg.TimesBroughtToFront());
    }
    // Any process of the user may write here: a line that is no command is answered, not run,
    // and a command runs only where the menu would run it now (a greyed one is refused).
    if (std::optional<int> id = RequestedCommandId(request)) {
      // The exit command cannot wait for a dialog that nobody may be there to close: the
      // program ends the way a SIGTERM ends it.
      if (*id == cmd::Exit && DialogOrMenuOpen(dlg))
        RequestTermination(dlg);
      else if (dlg.OffersCommand(*id))
        dlg.OnCommand(*id);
      else
        return "ERR";
      return "OK";
    }
    // What another program could read of the window: its title and the overview's rows.
    if (request == "TITLE") return dlg.windowTitle().toStdString();
    if (request == "ROWS") return OverviewRowsText(dlg);
    return "ERR";
  });
  // Two starts at the same moment: the one that cannot take the channel gives way.
  if (!channel.Listen() && o.skipInstanceCheck == 0) {
    ActivateRunningInstance();
    declined();
    return false;
  }
  // Nobody looks at an unattended run: its window is never put on the screen nor drawn, and its
  // steps run as in a window that is shown.
  if (o.exitAfterAutomation) {
    dlg.setAttribute(Qt::WA_DontShowOnScreen);
    dlg.setUpdatesEnabled(false);
  }
  InstallTerminationSignals(dlg);
  dlg.OnInitDialog();
  // A signal during the start-up (a message box may have been open) ends before the loop.
  if (TerminationRequested()) dlg.EndOnSignal();
  if (!dlg.HasEnded()) dlg.exec();
  if (o.exitAfterAutomation) {
    // 0 only for work that happened: a run ended (by a signal, a closed window) before its
    // document was done has not done it.
    AutomationRecord& done = dlg.Automation();
    NoteStepsNotDone(done);
    m_exitCode = int(done.outcome);
  }
  return false;
}

void CKentoApp::RunWithoutWindow() {
  const ProgramOptions& o = Options();
  UnattendedRun run;
  // Nothing to bring forward and no menu to run a command from: another start is told that this
  // run holds the channel, and gives way as it would to a window.
  InstanceServer channel([](const std::string& request) -> std::string {
    return request == "ACTIVATE" ? "OK 0" : "ERR";
  });
  if (!channel.Listen() && o.skipInstanceCheck == 0) {
    ActivateRunningInstance();
    if (UnattendedWork()) {
      ReportRunNotDone();
      m_exitCode = int(RunOutcome::NotRun);
    }
    return;
  }
  // A signal is taken between the steps, as the window's loop takes it between its commands.
  QObject signalTaker;
  bool ended = false;
  InstallTerminationSignals(signalTaker, [&ended] { ended = true; });
  UnattendedServices services(run, [](const MailtoMail& mail, DocumentRecord& document) {
    OpenMailInClient(mail, document);
  });
  // After each step: what it left waiting, then a signal that came meanwhile.
  auto takeSignals = [&services] {
    services.RunWaiting();
    QCoreApplication::processEvents();
  };
  const bool started = run.Start(
      EnsureTrailingSlash(QCoreApplication::applicationDirPath().toStdString()), KALVOUPD_SIZE);
  takeSignals();
  if (started && !ended) run.RunCommandFile();
  takeSignals();
  if (started && !ended) run.RunTemplateDocument();
  takeSignals();
  if (!ended) run.EndAsked();
  m_exitCode = run.Finish();
}

int CKentoApp::ExitInstance() {
  // Every receive thread has ended before the marker goes.
  NetLink().Shutdown();
  if (Paths().inUseMarkerPath.size() > 1 && FileExists(MarkerNE()) &&
      Options().multiUserDisabled == 0) {
    // Only the holder deletes the marker, and it does so while it still holds it.
    SetInUseMarker(0, true);
  }
  return m_exitCode;
}

}  // namespace kalvo
