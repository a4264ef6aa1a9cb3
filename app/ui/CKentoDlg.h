#pragma once
// The main dialog: the program's main window; its modal loop is the program's main loop.
#include <QDialog>
#include <string>

namespace kalvo {

class CKentoDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CKentoDlg(QWidget* parent = nullptr);
  ~CKentoDlg() override;

  // Menu commands, accelerators and requests from outside arrive here by command id.
  void OnCommand(int commandId);
  // A queued command: runs on the UI thread after the current event.
  void PostCommand(int commandId);
  // Brings the window to the front (second start of the program).
  void BringToFront();
  int TimesBroughtToFront() const { return broughtToFront_; }

  void SetTitle(const std::string& title);

  bool CloseWithoutAsking = false;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  int broughtToFront_ = 0;
};

// The one main dialog while its modal loop runs.
extern CKentoDlg* MainDialog;

constexpr int kCmdExit = 57665;

}  // namespace kalvo
