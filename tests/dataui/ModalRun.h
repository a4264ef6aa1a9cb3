#pragma once
// Runs a modal dialog and works in it from inside its own event loop, as a user would.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace kalvo::test {

// inside runs once the dialog is up; it must end the dialog (or leave it to be rejected).
inline int RunModal(QDialog& dialog, const std::function<void()>& inside) {
  QTimer::singleShot(0, &dialog, [&dialog, inside] {
    inside();
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

// The same for a dialog that a function creates itself: inside gets the active modal widget.
inline void WhenModalOpens(const std::function<void(QWidget*)>& inside) {
  QTimer::singleShot(0, [inside] {
    QWidget* modal = QApplication::activeModalWidget();
    inside(modal);
    if (modal && modal->isVisible()) static_cast<QDialog*>(modal)->reject();
  });
}

}  // namespace kalvo::test
