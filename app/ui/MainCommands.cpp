// Commands of the main dialog: logs, profile editing, dialling, date field, recipient reset,
// folders, licence text, about box.
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <cstdio>
#include <unistd.h>

#include "app/ui/CAboutDlg.h"
#include "app/ui/CKentoDlg.h"
#include "app/ui/DocumentTemplates.h"
#include "app/ui/EditorText.h"
#include "app/ui/CMyDatum.h"
#include "core/DateHelpers.h"
#include "core/DesktopHandOff.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/LosingWorkQuestion.h"
#include "core/MessageBox.h"
#include "core/PhoneNumbers.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "core/log/EventLog.h"
#include "core/log/LogQueue.h"
#include "core/ui/CAblProto.h"
#include "messaging/ProgramMails.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

std::string Printf(const char* fmt, const std::string& a) {
  char buf[4096];
  std::snprintf(buf, sizeof buf, fmt, a.c_str());
  return buf;
}

}  // namespace

void CKentoDlg::OnShowLog() {
  DrainLogQueue();
  CAblProto viewer(this);
  viewer.exec();
}

void CKentoDlg::OnMailLog() {
  PromptAnswer a = AskForText("An welche E-Mail Adresse?");
  if (a.result != DialogResult::Ok || a.text.size() <= 3) return;
  WriteLogEntry(0, Printf("LogDatei wird via E-Mail an '%s' versendet", a.text));
  // The log table is closed while its file is mailed, and opened again afterwards.
  FlushLogQueue();
  SendLogByMail(a.text, Paths().LogTableName);
  OpenLogTable(Paths().LogTableName);
}

void CKentoDlg::OnDeleteSqlLog() {
  const std::string& path = Paths().SqlLogPath;
  if (path.empty() || !FileExists(path)) {
    ShowMessage("Es existiert kein Log-File zum Löschen.");
    return;
  }
  if (AskBeforeWorkIsLost("Wollen Sie wirklich die das Sql-Logfile löschen?") ==
      DialogResult::Yes)
    ::unlink(path.c_str());
}

void CKentoDlg::OnEditConfigFile() {
  if (ShowMessage("Wollen Sie wirklich die Konfigurationsdatei öffnen?", MessageButtons::YesNo) ==
      DialogResult::Yes)
    OpenFileWithDesktop(Paths().CurrentConfigPath);
}

namespace {

void Dial(CKentoDlg& d, const std::string& number, const char* comment) {
  d.UpdateData(true);
  if (number.size() <= 1) return;
  std::string prepared = NormalizePhoneNumber(number, 0);
  char buf[512];
  std::snprintf(buf, sizeof buf, "%s Nummer wird gewählt", prepared.c_str());
  d.ShowStatus(buf, 0);
  // The desktop's telephony takes a tel: address; the brackets are not part of it.
  std::string tel = "tel:" + ReplaceAll(ReplaceAll(prepared, "(", ""), ")", "");
  (void)comment;
  OpenAddressWithDesktop(tel, "Es ist nicht möglich diese Nummer zu wählen!",
                         "Bitte richten Sie am Desktop ein Telefonieprogramm für tel:-Adressen "
                         "ein.");
}

}  // namespace

void CKentoDlg::OnDialPhone() { Dial(*this, Recipient().Values().m_strPhone, "Telefonnummer"); }
void CKentoDlg::OnDialMobile() { Dial(*this, Recipient().Values().m_strMobile, "Handy Nummer"); }

void CKentoDlg::OnDateFieldFocus() {
  UpdateData(true);
  if (m_dateDialogOpen) return;
  m_dateDialogOpen = true;
  CMyDatum dlg(this);
  dlg.m_nDate = ParseDateText(Texts().m_strDate);
  dlg.m_position = Control(idc::Date)->mapToGlobal(QPoint(0, 0));
  if (dlg.exec() == QDialog::Accepted) {
    SetText(&WindowTexts::m_strDate, FormatDateText(dlg.m_nDate, 0));
    UpdateData(false);
  }
  Control(idc::Search)->setFocus();
  m_dateDialogOpen = false;
}

void CKentoDlg::OnResetAddressFields() {
  SetText(&WindowTexts::m_strSearch, "");
  SetText(&WindowTexts::m_strDocumentNumber, "");
  Recipient().Clear();
  SetRecipientCaption(Recipient().Values().m_strCustomerNumber);
  Conditions().Set(&ConditionValues::m_strVatId, {});
  Conditions().Set(&ConditionValues::m_strReference, {});
  int date, time;
  GetNowDateTime(date, time);
  SetText(&WindowTexts::m_strDate, FormatDateText(date, 0));
  Recipient().FillCountryCombo();
  Control(idc::Recipient1)->setFocus();
  UpdateData(false);
}

void CKentoDlg::OnShowAgreement() {
  const std::string path = Paths().ProgramFolder + "lizenz.txt";
  // The desktop's viewer says nothing about a file that is not there.
  if (!FileExists(path)) {
    ShowMessage(Printf("Die Datei '%s' kann nicht gefunden werden!", path));
    return;
  }
  OpenFileWithDesktop(path);
}

void CKentoDlg::OnShowSqlLog() {
  const std::string& path = Paths().SqlLogPath;
  if (!path.empty() && FileExists(path)) {
    OpenFileWithDesktop(path);
    return;
  }
  ShowMessage(
      "Derzeit sind keine Log-Einträge vorhanden.\n\nSie aktivieren die SQL Log-Funktion, indem "
      "Sie im Hauptmenü unter\nDatei->Konfigurationseinstellungen->Adressen\ndie Schaltfläche "
      "'für alle ODBC Aktivitäten' aktivieren.");
}

void CKentoDlg::OnShowDirectories() {
  std::string text;
  if (!Paths().ProgramFolder.empty()) text = "Programmverzeichnis: " + Paths().ProgramFolder;
  text += "\nDatenverzeichnis: " + Paths().DataFolder;
  ShowMessage(text);
}

void CKentoDlg::OnAbout() {
  CAboutDlg about(this);
  about.exec();
}

void CKentoDlg::OnTestMail() {
  ShowMessage("TEST1");
  SendTestMail();
}

}  // namespace kalvo
