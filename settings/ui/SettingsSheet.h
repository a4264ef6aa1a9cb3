#pragma once
// The property sheet "Einstellungen": the eleven pages as tabs, OK and "Abbrechen", no Apply.
// A page reads the running values when it is first shown; on OK every page shown writes its keys
// into ConfigLines. Reading, writing and reloading the profile are the host's (the main window).
#include <QDialog>
#include <vector>

class QTabWidget;

namespace kalvo {

class SettingsPageWidget;

class SettingsSheet : public QDialog {
  Q_OBJECT
 public:
  // startPage: the tab shown first (the first page unless a message names another).
  explicit SettingsSheet(QWidget* parent = nullptr, int startPage = 0);
  ~SettingsSheet() override;

  int exec() override;
  void accept() override;
  void done(int result) override;

  QTabWidget* Tabs() const { return m_tabs; }
  SettingsPageWidget* Page(int index) const;
  int PageCount() const { return int(m_pages.size()); }

 private:
  void ShowPage(int index);
  // At most the free area of the main window's screen; the pages scroll inside.
  void FitIntoScreen();

  QTabWidget* m_tabs = nullptr;
  std::vector<SettingsPageWidget*> m_pages;
  int m_startPage = 0;
};

}  // namespace kalvo
