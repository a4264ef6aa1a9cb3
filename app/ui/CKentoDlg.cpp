/*
 * Creates the main window and carries commands to it by id. A command given to PostCommand,
 * directly or through the poster the constructor installs, is queued and reaches OnCommand from
 * the event loop. Leaving by kCmdExit or the close box sets CloseWithoutAsking before the dialog
 * ends.
 */
#include "app/ui/CKentoDlg.h"

#include <QCloseEvent>
#include <QMetaObject>

#include "core/Globals.h"

namespace kalvo {

CKentoDlg* MainDialog = nullptr;

CKentoDlg::CKentoDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("102");
  setWindowTitle("Kalvento Version: 10.01a");
  resize(1000, 700);
  SetMainCommandPoster([this](int id) { PostCommand(id); });
}

// The poster's lambda captures this, so it must be gone before the window is.
CKentoDlg::~CKentoDlg() { SetMainCommandPoster(nullptr); }

void CKentoDlg::SetTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void CKentoDlg::PostCommand(int commandId) {
  QMetaObject::invokeMethod(this, [this, commandId] { OnCommand(commandId); }, Qt::QueuedConnection);
}

void CKentoDlg::OnCommand(int commandId) {
  switch (commandId) {
    case kCmdExit:
      CloseWithoutAsking = true;
      done(QDialog::Rejected);
      break;
    default:
      break;
  }
}

void CKentoDlg::BringToFront() {
  ++broughtToFront_;
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void CKentoDlg::closeEvent(QCloseEvent* event) {
  CloseWithoutAsking = true;
  QDialog::closeEvent(event);
}

void CKentoDlg::reject() { QDialog::reject(); }

}  // namespace kalvo
