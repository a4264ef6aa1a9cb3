// The main window's help, online, street-map and update commands, and the online window's place
// in the start-up: created hidden, its first page starting the automatic document.
#include "app/ui/online/OnlineCommands.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include "app/ui/automation/DocumentAutomation.h"
#include "app/ui/controls/EditExchange.h"
#include "app/ui/controls/MainDialogIds.h"
#include "app/ui/controls/WindowControls.h"
#include "app/ui/controls/WindowEnd.h"
#include "core/CommandIds.h"
#include "core/DateHelpers.h"
#include "core/DesktopHandOff.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Options.h"
#include "core/TextHelpers.h"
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

}  // namespace

void CreateOnlineWindowAtStart(QWidget& window, DocumentAutomation& automation) {
  // A run that ends by itself shows no page: its window gets no engine, and the version page,
  // which only the engine reads, is not asked for.
  const bool endsByItself = Options().exitAfterAutomation != 0;
  CreateOnlineWindow(&window, !endsByItself);
  QObject::connect(OnlineWindow(), &COnline::FirstPageLoaded, &window,
                   [&automation] { automation.OnFirstPageLoaded(); });
  if (Config().AUTOUPDATECHECK && !endsByItself) OnlineWindow()->OnCheckVersionSilent();
}

std::span<const PartCommand<OnlineCommands>> OnlineCommands::Commands() {
  using C = OnlineCommands;
  static const PartCommand<C> commands[] = {
      {cmd::Help, &C::OnHelp},
      {cmd::HelpKey, &C::OnHelp},
      {cmd::ToggleOnlineWindow, &C::OnToggleOnlineWindow},
      {cmd::CheckCurrent, &C::OnCheckCurrent},
      {cmd::CheckNewVersion, &C::OnCheckNewVersion},
      {cmd::ShowUpdateInfo, &C::OnShowUpdateInfo},
      {cmd::UpdateFromServer, &C::OnUpdateFromServer},
      {cmd::StartUpdate, &C::OnStartUpdate},
      {cmd::ShowStreetMap, &C::OnShowStreetMap},
  };
  return commands;
}

void OnlineCommands::OnHelp() {
  // The help page is local, but the window may be hidden: show it first.
  if (COnline* w = OnlineWindow()) w->Toggle(true);
  ShowOnlineHelp();
}

void OnlineCommands::OnToggleOnlineWindow() {
  if (COnline* w = OnlineWindow()) w->Toggle(false);
}

void OnlineCommands::OnCheckCurrent() { PostToOnlineWindow(cmd::CheckCurrent); }

void OnlineCommands::OnCheckNewVersion() { PostToOnlineWindow(cmd::CheckNewVersion); }

void OnlineCommands::OnShowUpdateInfo() {
  COnline* w = OnlineWindow();
  if (!w) return;
  w->Toggle(true);
  OnlineNavigate(Config().UPDATEINFOURL, false);
}

void OnlineCommands::OnStartUpdate() { OnUpdateFromServer(); }

void OnlineCommands::OnUpdateFromServer() {
  CStartUp agreement(m_controls.Window());
  if (agreement.exec() != QDialog::Accepted) return;
  // An address kalvoupd would refuse or split is never handed on.
  std::string problem = UpdateAddressProblem(Config().UPDATEURL);
  if (!problem.empty()) {
    ShowMessage(problem);
    return;
  }
  m_end.CloseWithoutAsking();
  if (COnline* w = OnlineWindow()) w->m_versionCheckRequested = true;
  OnCheckNewVersion();
  // Only a start that happened counts: after a failed one the command can be tried again.
  if (m_updateStarted) return;
  m_updateStarted = StartUpdateDownload();
}

bool OnlineCommands::StartUpdateDownload() {
  const RunPaths& paths = Paths();
  if (!PrepareUpdateFolder(paths.dataFolder, paths.updateFolder)) {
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
  const std::string updater = paths.programFolder + "kalvoupd";
  if (StartProcessDetached(updater, UpdateDownloadWords(archive, paths.updateFolder))) return true;
  ShowMessage("Das Update-Programm '" + updater +
              "' konnte nicht gestartet werden!\nDas Update wurde nicht eingespielt.");
  return false;
}

std::string OnlineCommands::StreetMapAddress() {
  m_exchange.Take();
  std::string query;
  if (std::string street = m_document.Recipient().street; !Trim(street).empty()) {
    while (!street.empty() && street.back() == ' ') street.pop_back();
    query += street + "; ";
  }
  const std::string country =
      m_controls.ControlAs<QComboBox>(idc::CountryCombo)->currentText().toStdString();
  if (size_t p = country.find(')'); p != std::string::npos && !country.empty())
    query += Trim(country.substr(p + 1)) + "-";
  if (const std::string postcode = m_document.Recipient().postcode; !postcode.empty())
    query += postcode;
  if (const std::string town = m_document.Recipient().town; !town.empty()) query += " " + town;
  if (query.empty()) return {};
  static const std::pair<const char*, const char*> kUmlauts[] = {
      {"Ö", "OE"}, {"Ü", "UE"}, {"Ä", "AE"}, {"ß", "ss"}, {"ö", "oe"}, {"ü", "ue"}, {"ä", "ae"}};
  for (const auto& [from, to] : kUmlauts) query = ReplaceAll(query, from, to);
  return query;
}

void OnlineCommands::OnShowStreetMap() {
  std::string query = StreetMapAddress();
  // The country alone is always there: it would only show the whole country.
  if (Trim(m_document.Recipient().street).empty() &&
      Trim(m_document.Recipient().postcode).empty() && Trim(m_document.Recipient().town).empty()) {
    ShowMessage("Die Straßenkarte kann nicht gezeigt werden: Der Empfänger hat keine Adresse.\n"
                "Bitte wählen Sie zuerst einen Empfänger oder geben Sie Straße, Postleitzahl "
                "oder Ort ein.");
    return;
  }
  if (query.empty()) return;
  // A hand-off that fails has been told through the hook.
  static_cast<void>(OpenAddressWithDesktop(
      Config().KARTENURL + QUrl::toPercentEncoding(QString::fromStdString(query)).toStdString(),
      "Die Straßenkarte kann nicht gezeigt werden.",
      "Bitte richten Sie am Desktop einen Webbrowser ein.", TellByMessageBox()));
}

}  // namespace kalvo
