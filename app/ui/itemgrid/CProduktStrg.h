#pragma once
// The floating product-entry panel beside the grid cell being edited. A button stores its action
// code and asks for the main dialog's timer 1; the timer carries the action out.
#include <QDialog>
#include <QPoint>

class QCheckBox;

namespace kalvo {

class ItemGridPart;

class CProduktStrg : public QDialog {
  Q_OBJECT
 public:
  // The code stored while no button is pending: timer 1 then carries nothing out.
  static constexpr int kNoAction = 99;

  // grid: whose open cell a step button returns to.
  CProduktStrg(QWidget* owner, const ItemGridPart& grid);
  int ActionCode() const { return m_action; }
  void SetActionCode(int code) { m_action = code; }
  int ReturnCell() const { return m_cell; }
  void OnButton(int code);

  // Timer 1: the action of the stored code is carried out.
  void RunAction();

  // An edit starts: the panel stands at `at` with no action pending, and shows when visible.
  void ShowBesideEditor(QPoint at, bool visible);
  // An edit ended: unless a button is pending or another cell is open, timer 1 runs once with
  // nothing pending.
  void OnEditEnded(bool cellOpen);
  // Timer 2: the panel hides itself on the third tick in a row that the grid is idle.
  void OnIdleTick(bool gridIdle);

 signals:
  // Timer 1 is to run in ms milliseconds.
  void timerWanted(int ms);
  // What the buttons' codes (1 to 11) do is the editor's; the code stored is due.
  void actionDue(int code);
  // The panel's own switch: the extended input goes off, for the next start too.
  void switchedOff();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  const ItemGridPart& m_grid;
  int m_action = 0;
  int m_cell = 0;
  int m_idleTicks = 0;
  QCheckBox* m_keepOn;
};

}  // namespace kalvo
