/*
 * Gives settings tests a main dialog working on a copy of the start data, and drives the settings
 * sheet through it. SetUp copies the data, points the program's paths at the copy and loads the
 * profile before it builds the dialog. Tests then queue their work through InMainLoop or
 * WithSheet, whose zero-delay timers fire once a modal loop is running. Edits and buttons are
 * found by object name, which is the control's number as text.
 */
#include "settingsui/SettingsWindowTest.h"

#include <unistd.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <filesystem>

#include "app/ui/settings/SettingsCommands.h"
#include "core/CommandIds.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageList.h"
#include "core/config/ProfileLoading.h"
#include "data/DataTestSupport.h"
#include "platform/Files.h"

namespace kalvo::test {

void SettingsWindow::SetUp() {
  KalvoTest::SetUp();
  OdbcSetup();
  services_.eventLog = [this](long, const std::string& text) { eventLog.push_back(text); };
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(std::string(KALVO_BINARY_DIR) + "/bin/StartDat"))
    fs::copy(e.path(), Dir().Path() + e.path().filename().string(), fs::copy_options::recursive);
  Paths().dataFolder = Dir().Path();
  Paths().configLockPath = Dir().File("kalvo.GL");
  Paths().workstationId = "testhost.xx";
  ASSERT_EQ(::chdir(Dir().Path().c_str()), 0);
  profile = Dir().File("standard.cfg");
  // Read before the profile is loaded, so a test can compare the file with these bytes after the
  // program has written it.
  startProfile = ReadBytes(profile);
  ASSERT_EQ(LoadConfiguration(profile, TellByMessageBox()), 1);
  // Nothing is chosen unless a test says so: no real dialog may wait for a person.
  dialogs->CancelAll();
  dlg = std::make_unique<CKentoDlg>();
}

void SettingsWindow::TearDown() {
  dlg.reset();
  services_.eventLog = nullptr;
  KalvoTest::TearDown();
}

void SettingsWindow::InMainLoop(const std::function<void()>& inside) {
  // Queued before exec(), which returns only when the dialog closes. A failed ASSERT inside
  // returns from that function alone, so done() still ends the loop.
  QTimer::singleShot(0, dlg.get(), [this, inside] {
    inside();
    static_cast<QDialog*>(dlg.get())->done(QDialog::Rejected);
  });
  dlg->exec();
}

void SettingsWindow::WithSheet(const std::function<void(SettingsSheet&)>& act) {
  // The order matters: the command blocks while the modal sheet is open, so act must already be
  // waiting in the event queue.
  WhenOpens<SettingsSheet>(act);
  dlg->OnCommand(cmd::ConfigurationSettings);
}

SettingsPageWidget& SettingsWindow::ShowTab(SettingsSheet& sheet, int tab) {
  sheet.Tabs()->setCurrentIndex(tab);
  QApplication::processEvents();
  return *sheet.Page(tab);
}

void SettingsWindow::Type(SettingsPageWidget& page, int id, const std::string& text) {
  auto* edit = On<QLineEdit>(page, id);
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_NE(edit, nullptr) << id;
  edit->setText(QString::fromStdString(text));
}

void SettingsWindow::Ok(QWidget& dialog) {
  auto* ok = dialog.findChild<QPushButton*>("1");
  ASSERT_NE(ok, nullptr);
  ok->click();
}

void SettingsWindow::Cancel(QWidget& dialog) {
  auto* cancel = dialog.findChild<QPushButton*>("2");
  ASSERT_NE(cancel, nullptr);
  cancel->click();
}

std::vector<std::string> SettingsWindow::Messages() {
  std::vector<std::string> texts;
  for (const auto& r : Prompter().Transcript()) texts.push_back(r.text);
  return texts;
}

std::vector<std::string> SettingsWindow::ProfileLines() { return Lines(profile); }

std::vector<std::string> SettingsWindow::Lines(const std::string& path) {
  // A file that cannot be read counts as empty text and does not fail here.
  return SplitLines(ReadCp1252File(path).value_or(""));
}

}  // namespace kalvo::test
