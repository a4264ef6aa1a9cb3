/*
 * Shows a message in a modal box and returns only once it is closed, so the caller's next step
 * waits for the user.
 */
#include "updater/ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

#include "updater/Strings.h"

namespace kalvoupd {

void MessageBoxPrompter::ShowMessage(const std::string& text, MessageIcon icon) {
  QMessageBox::Icon shown = icon == MessageIcon::Error         ? QMessageBox::Critical
                            : icon == MessageIcon::Information ? QMessageBox::Information
                                                               : QMessageBox::Warning;
  // With no active window, as before the dialog is shown, the parent is null and the box stands
  // alone.
  QMessageBox box(shown, QString::fromStdString(LoadString(AFX_IDS_APP_TITLE)),
                  QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace kalvoupd
