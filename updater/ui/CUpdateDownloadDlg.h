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
  bool AutoMode() const { return autoMode_; }
  // The update was installed (auto mode only).
  bool Installed() const { return installed_; }
  // The dialog's work ended in OnInitDialog (an update refused before it began): no exec().
  bool Finished() const { return finished_; }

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

  DownloadSetup setup_;
  std::string address_, target_;
  bool autoMode_ = false;
  bool installing_ = false;
  bool installed_ = false;
  bool finished_ = false;
  DownloadThreadParam param_;
  DownloadThread* thread_ = nullptr;

  QLineEdit* addressEdit_;
  QLineEdit* targetEdit_;
  QPlainTextEdit* log_;
  QLabel* byteCount_;
  QProgressBar* progress_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
};

}  // namespace kalvoupd
