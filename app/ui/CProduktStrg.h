#pragma once
// The floating product-entry panel beside the grid cell being edited. A button stores its action
// code and starts the main dialog's timer 1; the timer carries the action out.
#include <QDialog>

class QCheckBox;

namespace kalvo {

class CKentoDlg;

class CProduktStrg : public QDialog {
  Q_OBJECT
 public:
  explicit CProduktStrg(CKentoDlg* owner);
  int ActionCode() const { return action_; }
  void SetActionCode(int code) { action_ = code; }
  int ReturnCell() const { return cell_; }
  void OnButton(int code);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CKentoDlg* owner_;
  int action_ = 0;
  int cell_ = 0;
  QCheckBox* keepOn_;
};

}  // namespace kalvo
