#pragma once
// The program's own files and facts as commands of the main window: the event log (shown and
// mailed), the SQL log (shown and deleted), the configuration file, the folders, the licence
// text, the about box and the test mail. They need nothing of the window but a parent.
#include <span>

#include "app/ui/controls/PartCommand.h"

class QWidget;

namespace kalvo {

class ProgramFileCommands {
 public:
  explicit ProgramFileCommands(QWidget* window) : m_window(window) {}
  static std::span<const PartCommand<ProgramFileCommands>> Commands();

  void OnShowLog();
  void OnMailLog();
  void OnShowSqlLog();
  void OnDeleteSqlLog();
  void OnEditConfigFile();
  void OnShowDirectories();
  void OnShowAgreement();
  void OnAbout();
  void OnTestMail();

 private:
  QWidget* m_window;
};

}  // namespace kalvo
