#pragma once
// The floating product-entry panel beside the grid cell being edited. A button stores its action
// code and starts the main dialog's timer 1; the timer carries the action out.
#include <QDialog>
#include <QPoint>

class QCheckBox;

namespace kalvo {

class CKentoDlg;

class CProduktStrg : public QDialog {
  Q_OBJECT
 public:
  // The code stored while no button is pending: timer 1 then carries nothing out.
  static constexpr int kNoAction = 99;

  explicit CProduktStrg(CKentoDlg* owner);
  int ActionCode() const { return action_; }
  void SetActionCode(int code) { action_ = code; }
  int ReturnCell() const { return cell_; }
  void OnButton(int code);

  // What the buttons' codes (1 to 11) do, registered by the editor's wiring; an action runs for
  // the window the panel belongs to and is told its code.
  using Action = void (*)(CKentoDlg& owner, int code);
  static void RegisterAction(int code, Action action);
  // Timer 1: the action of the stored code, if it has one.
  void RunAction();

  // An edit starts: the panel stands at `at` with no action pending, and shows when visible.
  void ShowBesideEditor(QPoint at, bool visible);
  // An edit ended: unless a button is pending or another cell is open, timer 1 runs once with
  // nothing pending.
  void OnEditEnded(bool cellOpen);
  // Timer 2: the panel hides itself on the third tick in a row that the grid is idle.
  void OnIdleTick(bool gridIdle);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  CKentoDlg* owner_;
  int action_ = 0;
  int cell_ = 0;
  int idleTicks_ = 0;
  QCheckBox* keepOn_;
};

}  // namespace kalvo
