// The main window's help, online and update commands, and the online window's place in the
// start-up: created hidden, its first page starting the automatic document.
#include "app/ui/OnlineCommands.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/ui/DocumentAutomation.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/CommandRegistration.h"
#include "core/CommandIds.h"
#include "core/DateHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/Options.h"
#include "core/config/ConfigValues.h"
#include "messaging/UpdateStart.h"
#include "messaging/ui/COnline.h"
#include "messaging/ui/CStartUp.h"
#include "platform/Process.h"

namespace kalvo {
namespace {

// The screen as the start-up measures it: the height at least 600.
QSize ScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  QRect r = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  return QSize(r.width(), std::max(r.height(), 600));
}

void PostToOnlineWindow(int commandId) {
  if (COnline* w = OnlineWindow()) w->PostCommand(commandId);
}

using Handler = void (CKentoDlg::*)();
struct CommandRow {
  int id;
  Handler handler;
};

const CommandRow kCommands[] = {
    {cmd::Help, &CKentoDlg::OnHelp},
    {cmd::HelpKey, &CKentoDlg::OnHelp},
    {cmd::ToggleOnlineWindow, &CKentoDlg::OnToggleOnlineWindow},
    {cmd::CheckCurrent, &CKentoDlg::OnCheckCurrent},
    {cmd::CheckNewVersion, &CKentoDlg::OnCheckNewVersion},
    {cmd::ShowUpdateInfo, &CKentoDlg::OnShowUpdateInfo},
    {cmd::UpdateFromServer, &CKentoDlg::OnUpdateFromServer},
    {cmd::StartUpdate, &CKentoDlg::OnStartUpdate},
};

}  // namespace

void CreateOnlineWindowAtStart(CKentoDlg& dlg) {
  // A run that ends by itself shows no page: its window gets no engine, and the version page,
  // which only the engine reads, is not asked for.
  const bool endsByItself = Options().ExitAfterAutomation != 0;
  CreateOnlineWindow(&dlg, !endsByItself);
  QObject::connect(OnlineWindow(), &COnline::FirstPageLoaded, &dlg,
                   [&dlg] { PostAutomaticDocument(dlg); });
  if (Config().AUTOUPDATECHECK && !endsByItself) OnlineWindow()->OnCheckVersionSilent();
}

void RegisterOnlineCommands() {
  for (const CommandRow& c : kCommands) CKentoDlg::RegisterCommand(c.id, c.handler);
}

void CKentoDlg::OnHelp() {
  // The help page is local, but the window may be hidden: show it first.
  if (COnline* w = OnlineWindow()) w->Toggle(true);
  ShowOnlineHelp();
}

void CKentoDlg::OnToggleOnlineWindow() {
  if (COnline* w = OnlineWindow()) w->Toggle(false);
}

void CKentoDlg::OnCheckCurrent() { PostToOnlineWindow(cmd::CheckCurrent); }

void CKentoDlg::OnCheckNewVersion() { PostToOnlineWindow(cmd::CheckNewVersion); }

void CKentoDlg::OnShowUpdateInfo() {
  COnline* w = OnlineWindow();
  if (!w) return;
  w->Toggle(true);
  OnlineNavigate(Config().UPDATEINFOURL, false);
}

void CKentoDlg::OnStartUpdate() { OnUpdateFromServer(); }

void CKentoDlg::OnUpdateFromServer() {
  CStartUp agreement(this);
  if (agreement.exec() != QDialog::Accepted) return;
  // An address kalvoupd would refuse or split is never handed on.
  std::string problem = UpdateAddressProblem(Config().UPDATEURL);
  if (!problem.empty()) {
    ShowMessage(problem);
    return;
  }
  CloseWithoutAsking = true;
  if (COnline* w = OnlineWindow()) w->VersionCheckRequested = true;
  OnCheckNewVersion();
  // Only a start that happened counts: after a failed one the command can be tried again.
  if (UpdateStarted) return;
  UpdateStarted = StartUpdateDownload();
}

bool CKentoDlg::StartUpdateDownload() {
  const RunPaths& paths = Paths();
  if (!PrepareUpdateFolder(paths.DataFolder, paths.UpdateFolder)) {
    ShowMessage("Die Datei 'Update.bat' konnte nicht kopiert werden!");
    return false;
  }
  int date, time;
  GetNowDateTime(date, time);
  QSize screen = ScreenSize();
  std::string archive =
      UpdateArchiveAddress(Config().UPDATEURL, date, time, screen.width(), screen.height());
  // kalvoupd takes its relative paths in the folder it starts in: the data folder.
  ChangeToDataFolder();
  const std::string updater = paths.ProgramFolder + "kalvoupd";
  if (StartProcessDetached(updater, UpdateDownloadWords(archive, paths.UpdateFolder))) return true;
  ShowMessage("Das Update-Programm '" + updater +
              "' konnte nicht gestartet werden!\nDas Update wurde nicht eingespielt.");
  return false;
}

}  // namespace kalvo
