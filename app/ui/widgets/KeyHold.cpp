#include "app/ui/widgets/KeyHold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kalvo {
namespace {
int g_queuedWork = 0;  // the user-interface thread's only
}  // namespace

void QueuedWorkAdded() { ++g_queuedWork; }
void QueuedWorkDone() { --g_queuedWork; }
bool QueuedWorkPending() { return g_queuedWork > 0; }

KeyHold::KeyHold(QWidget* window, std::function<bool()> busy)
    : QObject(window), window_(window), busy_(std::move(busy)) {}

KeyHold::~KeyHold() {
  if (holding_) qApp->removeEventFilter(this);
}

void KeyHold::Hold() {
  if (!holding_) qApp->installEventFilter(this);
  holding_ = true;
  ReleaseLater();
}

// The check waits behind what is queued now; what that queues in turn keeps the window busy
// and the check comes again behind it.
void KeyHold::ReleaseLater() {
  if (checkQueued_) return;
  checkQueued_ = true;
  QMetaObject::invokeMethod(this, [this] {
    checkQueued_ = false;
    if (busy_ && busy_()) {
      ReleaseLater();
      return;
    }
    Release();
  }, Qt::QueuedConnection);
}

void KeyHold::Release() {
  holding_ = false;
  qApp->removeEventFilter(this);
  while (!held_.empty() && !holding_) {
    std::unique_ptr<QKeyEvent> key = std::move(held_.front());
    held_.pop_front();
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window_) target = window_;
    // A held Tab may start the next lookup: the keys after it wait again.
    QCoreApplication::sendEvent(target, key.get());
  }
}

bool KeyHold::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // Only what the user types: the window's own posted keys are part of the lookup.
  if (!event->spontaneous() || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != window_) return false;
  held_.emplace_back(static_cast<QKeyEvent*>(event->clone()));
  return true;
}

}  // namespace kalvo
