#pragma once
// Keys typed while a lookup still runs (a scanner types a number and Tab in a few
// milliseconds) wait until the window has done what the lookup started, and then go to the
// field that has the focus by then, in the order they came.
#include <QObject>
#include <deque>
#include <functional>
#include <memory>

class QKeyEvent;
class QWidget;

namespace kalvo {

// Work the window has queued and not yet run (edits to open, posted commands): what a held
// key waits for.
void QueuedWorkAdded();
void QueuedWorkDone();
bool QueuedWorkPending();

class KeyHold : public QObject {
  Q_OBJECT

 public:
  // busy: whether the window still has queued work of the lookup.
  explicit KeyHold(QWidget* window, std::function<bool()> busy = QueuedWorkPending);
  ~KeyHold() override;
  // Holds the window's keys from now on until the window is no longer busy.
  void Hold();
  bool Holding() const { return m_holding; }
  size_t HeldKeys() const { return m_held.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReleaseLater();
  void Release();
  QWidget* m_window;
  std::function<bool()> m_busy;
  bool m_holding = false;
  bool m_checkQueued = false;
  std::deque<std::unique_ptr<QKeyEvent>> m_held;
};

}  // namespace kalvo
