#pragma once
// Dialog 102, the downloader's window. Started with an address and a target it closes the main
// program, downloads, installs and ends by itself; started without, the user downloads by hand.
#include <QDialog>
#include <string>

#include "updater/DownloadThread.h"
#include "updater/Prompter.h"
#include "updater/UpdateInstall.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace kalvoupd {

// What the dialog works with, given by its starter.
struct DownloadSetup {
  std::string commandLine;
  std::string programPath;      // the installed program an update replaces
  std::string cacheFolder;      // downloads land here before they are copied to the target
  std::string instanceChannel;  // the running main window
  std::string unzipProgram = "unzip";
  Prompter* prompter = nullptr;
};

class CUpdateDownloadDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CUpdateDownloadDlg(DownloadSetup setup, QWidget* parent = nullptr);
  ~CUpdateDownloadDlg() override;

  bool OnInitDialog();
  void OnOK();      // IDOK: start or stop the download
  void OnCancel();  // IDCANCEL, Escape and the close box
  void OnSysCommand(int id);
  bool AutoMode() const { return m_autoMode; }
  // The update was installed (auto mode only).
  bool Installed() const { return m_installed; }
  // The dialog's work ended in OnInitDialog (an update refused before it began): no exec().
  bool Finished() const { return m_finished; }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void DoDataExchange();
  void SetBusy(bool busy);
  void OnDownloadProgress(const DownloadProgressInfo* info);
  void OnDownloadDone();
  void Message(const std::string& text, MessageIcon icon);
  // The install step in a worker while the dialog's loop runs.
  InstallResult InstallAside(const InstallRequest& request);

  DownloadSetup m_setup;
  std::string m_address, m_target;
  bool m_autoMode = false;
  bool m_installing = false;
  bool m_installed = false;
  bool m_finished = false;
  DownloadThreadParam m_param;
  DownloadThread* m_thread = nullptr;

  QLineEdit* m_addressEdit;
  QLineEdit* m_targetEdit;
  QPlainTextEdit* m_log;
  QLabel* m_byteCount;
  QProgressBar* m_progress;
  QPushButton* m_okButton;
  QPushButton* m_cancelButton;
};

}  // namespace kalvoupd
