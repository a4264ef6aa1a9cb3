#pragma once
// The main dialog on a copy of the start data, its loop run by exec(), and the settings sheet
// opened in it by its command.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/frame/CKentoDlg.h"
#include "settings/ui/SettingsPageWidget.h"
#include "settings/ui/SettingsSheet.h"
#include "support/FileDialogAnswers.h"
#include "support/TestSupport.h"
#include "support/StandInServices.h"

namespace kalvo::test {

class SettingsWindow : public KalvoTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the main dialog's own loop by exec(); inside runs in it, then the dialog closes.
  void InMainLoop(const std::function<void()>& inside);
  // Works in the modal dialog the next command opens, and closes it (Cancel) if act left it open.
  template <typename D>
  void WhenOpens(const std::function<void(D&)>& act);
  // The sheet by its command (40065), act working in it.
  void WithSheet(const std::function<void(SettingsSheet&)>& act);

  // The page of a tab, shown as a user's click on the tab shows it.
  SettingsPageWidget& ShowTab(SettingsSheet& sheet, int tab);
  template <typename W>
  W* On(SettingsPageWidget& page, int id) {
    return page.findChild<W*>(QString::number(id));
  }
  void Type(SettingsPageWidget& page, int id, const std::string& text);
  void Ok(QWidget& dialog);
  void Cancel(QWidget& dialog);

  std::vector<std::string> Messages();
  std::vector<std::string> ProfileLines();
  // The lines of a file (the program writes CRLF; the start data may have bare line feeds).
  static std::vector<std::string> Lines(const std::string& path);

  FileDialogStandIn dialogs;
  std::unique_ptr<CKentoDlg> dlg;
  std::string profile;       // the loaded profile
  std::string startProfile;  // its bytes as the start data have them
  std::vector<std::string> eventLog;
  kalvo::test::StandInServices services_;
};

template <typename D>
void SettingsWindow::WhenOpens(const std::function<void(D&)>& act) {
  QTimer::singleShot(0, [act] {
    D* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d) {
      ADD_FAILURE() << "no dialog of the kind opened";
      return;
    }
    act(*d);
    if (d->isVisible()) d->reject();
  });
}

}  // namespace kalvo::test
