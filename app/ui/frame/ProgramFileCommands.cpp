#include "app/ui/frame/ProgramFileCommands.h"

#include <unistd.h>

#include "app/ui/widgets/CAboutDlg.h"
#include "core/CommandIds.h"
#include "core/DesktopHandOff.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"
#include "core/MessageList.h"
#include "core/Outcome.h"
#include "core/log/EventLog.h"
#include "core/log/LogQueue.h"
#include "core/ui/CAblProto.h"
#include "messaging/ProgramMails.h"
#include "platform/Files.h"

namespace kalvo {

std::span<const PartCommand<ProgramFileCommands>> ProgramFileCommands::Commands() {
  using C = ProgramFileCommands;
  static const PartCommand<C> commands[] = {
      {cmd::ShowLog, &C::OnShowLog},
      {cmd::MailLog, &C::OnMailLog},
      {cmd::ShowSqlLog, &C::OnShowSqlLog},
      {cmd::DeleteSqlLog, &C::OnDeleteSqlLog},
      {cmd::EditConfigFile, &C::OnEditConfigFile},
      {cmd::ShowDirectories, &C::OnShowDirectories},
      {cmd::ShowAgreement, &C::OnShowAgreement},
      {cmd::About, &C::OnAbout},
      {cmd::TestMail, &C::OnTestMail},
  };
  return commands;
}

void ProgramFileCommands::OnShowLog() {
  DrainLogQueue();
  CAblProto viewer(m_window);
  viewer.exec();
}

void ProgramFileCommands::OnMailLog() {
  PromptAnswer a = AskForText("An welche E-Mail Adresse?");
  if (a.result != DialogResult::Ok || a.text.size() <= 3) return;
  WriteLogEntry(0, "LogDatei wird via E-Mail an '" + a.text + "' versendet");
  // The log table is closed while its file is mailed, and opened again afterwards.
  FlushLogQueue();
  ShowFailure(SendLogByMail(a.text, Paths().logTableName));
  // A table that cannot be opened again ends the program from within the open.
  static_cast<void>(OpenLogTable(Paths().logTableName, TellByMessageBox()));
}

void ProgramFileCommands::OnShowSqlLog() {
  const std::string& path = Paths().sqlLogPath;
  if (!path.empty() && FileExists(path)) {
    // A hand-off that fails has been told through the hook.
    static_cast<void>(OpenFileWithDesktop(path, TellByMessageBox()));
    return;
  }
  ShowMessage(
      "Derzeit sind keine Log-Einträge vorhanden.\n\nSie aktivieren die SQL Log-Funktion, indem "
      "Sie im Hauptmenü unter\nDatei->Konfigurationseinstellungen->Adressen\ndie Schaltfläche "
      "'für alle ODBC Aktivitäten' aktivieren.");
}

void ProgramFileCommands::OnDeleteSqlLog() {
  const std::string& path = Paths().sqlLogPath;
  if (path.empty() || !FileExists(path)) {
    ShowMessage("Es existiert kein Log-File zum Löschen.");
    return;
  }
  if (AskBeforeWorkIsLost("Wollen Sie wirklich die das Sql-Logfile löschen?") ==
      DialogResult::Yes)
    ::unlink(path.c_str());
}

void ProgramFileCommands::OnEditConfigFile() {
  if (ShowMessage("Wollen Sie wirklich die Konfigurationsdatei öffnen?", MessageButtons::YesNo) ==
      DialogResult::Yes)
    // A hand-off that fails has been told through the hook.
    static_cast<void>(OpenFileWithDesktop(Paths().currentConfigPath, TellByMessageBox()));
}

void ProgramFileCommands::OnShowDirectories() {
  std::string text;
  if (!Paths().programFolder.empty()) text = "Programmverzeichnis: " + Paths().programFolder;
  text += "\nDatenverzeichnis: " + Paths().dataFolder;
  ShowMessage(text);
}

void ProgramFileCommands::OnShowAgreement() {
  const std::string path = Paths().programFolder + "lizenz.txt";
  // The desktop's viewer says nothing about a file that is not there.
  if (!FileExists(path)) {
    ShowMessage("Die Datei '" + path + "' kann nicht gefunden werden!");
    return;
  }
  // A hand-off that fails has been told through the hook.
  static_cast<void>(OpenFileWithDesktop(path, TellByMessageBox()));
}

void ProgramFileCommands::OnAbout() {
  CAboutDlg about(m_window);
  about.exec();
}

void ProgramFileCommands::OnTestMail() {
  ShowMessage("TEST1");
  ShowFailure(SendTestMail().failure);
}

}  // namespace kalvo
