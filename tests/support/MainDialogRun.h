#pragma once
// The main dialog's modal loop with a test working inside it, as a user would; the exit command
// ends the loop afterwards.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "app/ui/frame/CKentoDlg.h"

namespace kalvo::test {

inline int RunMainDialog(CKentoDlg& dlg, const std::function<void()>& inside) {
  QTimer::singleShot(0, &dlg, [&dlg, inside] {
    inside();
    dlg.OnAppExit();
  });
  return dlg.exec();
}

}  // namespace kalvo::test
