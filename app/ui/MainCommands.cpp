// Commands of the main dialog: logs, profile editing, dialling, date field, recipient reset,
// templates, folders, licence text, about box.
#include <QComboBox>
#include <QFileDialog>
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
#include "core/Vocabulary.h"
#include "core/config/ConfigValues.h"
#include "core/log/EventLog.h"
#include "core/log/LogQueue.h"
#include "core/ui/CAblProto.h"
#include "messaging/ProgramMails.h"
#include "platform/Cp1252.h"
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
  if (dateDialogOpen_) return;
  dateDialogOpen_ = true;
  CMyDatum dlg(this);
  dlg.m_nDate = ParseDateText(m_strDate);
  dlg.m_position = Control(idc::Date)->mapToGlobal(QPoint(0, 0));
  if (dlg.exec() == QDialog::Accepted) {
    m_strDate = FormatDateText(dlg.m_nDate, 0);
    UpdateData(false);
  }
  Control(idc::Search)->setFocus();
  dateDialogOpen_ = false;
}

void CKentoDlg::OnResetAddressFields() {
  m_strSearch.clear();
  m_strDocumentNumber.clear();
  Recipient().Clear();
  SetRecipientCaption(Recipient().Values().m_strCustomerNumber);
  m_strVatId.clear();
  m_strReference.clear();
  int date, time;
  GetNowDateTime(date, time);
  m_strDate = FormatDateText(date, 0);
  Recipient().FillCountryCombo();
  Control(idc::Recipient1)->setFocus();
  UpdateData(false);
}

void CKentoDlg::OnSaveTemplate() {
  if (SingleAddressSave == 0) return;
  RunState& s = State();
  std::string letter = GetDocumentTypeName(DocumentType, 1);
  std::string name;
  if (s.AutoTemplateSave) {
    name = s.AutoTemplateBasePath + ".QZ" + letter;
  } else {
    std::string proposed = Paths().TemplateFolder;
    if (DocumentType == kInvoice) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "VORLAGE%d.QZ%s",
                    Recipient().Values().CurrentAddressId + Config().ODBCKUNDENNRADDITION, letter.c_str());
      proposed += buf;
    }
    QString filter = QString("QZ%1 Dateien (*.QZ%1 *.qz%2)").arg(QString::fromStdString(letter),
                                                             QString::fromStdString(letter).toLower());
    name = QFileDialog::getSaveFileName(this, QString(), QString::fromStdString(proposed), filter)
               .toStdString();
    if (name.empty()) return;
  }
  if (FileNamePart(name).size() < 4) {
    ShowMessage("Bitte geben Sie mehr als 3 Zeichen ein!");
    return;
  }
  std::vector<std::string> lines = Templates().TemplateLines();
  ::unlink(name.c_str());
  // Message templates end with their text and no final line end; item templates end each line.
  bool message = IsTextDocumentType(DocumentType);
  std::string content;
  for (size_t i = 0; i < lines.size(); ++i) {
    content += lines[i];
    if (!message || i + 1 < lines.size()) content += "\r\n";
  }
  if (!lines.empty()) AppendToFile(name, Utf8ToCp1252(content));
  ChangeToDataFolder();
  s.AutoTemplateSave = 0;
}

void CKentoDlg::OnDeleteTemplate() {
  std::string letter = GetDocumentTypeName(DocumentType, 1);
  QString filter = QString("QZ%1 Dateien (*.QZ%1 *.qz%2)").arg(QString::fromStdString(letter),
                                                           QString::fromStdString(letter).toLower());
  std::string name = QFileDialog::getOpenFileName(this, QString(),
                                                  QString::fromStdString(Paths().TemplateFolder), filter)
                         .toStdString();
  if (!name.empty() && FileExists(name) &&
      AskBeforeWorkIsLost(Printf("Soll diese Vorlage '%s' wirklich gelöscht werden?", name)) == DialogResult::Yes)
    ::unlink(name.c_str());
  ChangeToDataFolder();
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
