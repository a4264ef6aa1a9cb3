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
    : QObject(window), m_window(window), m_busy(std::move(busy)) {}

KeyHold::~KeyHold() {
  if (m_holding) qApp->removeEventFilter(this);
}

void KeyHold::Hold() {
  if (!m_holding) qApp->installEventFilter(this);
  m_holding = true;
  ReleaseLater();
}

// The check waits behind what is queued now; what that queues in turn keeps the window busy
// and the check comes again behind it.
void KeyHold::ReleaseLater() {
  if (m_checkQueued) return;
  m_checkQueued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_checkQueued = false;
        if (m_busy && m_busy()) {
          ReleaseLater();
          return;
        }
        Release();
      },
      Qt::QueuedConnection);
}

void KeyHold::Release() {
  m_holding = false;
  qApp->removeEventFilter(this);
  while (!m_held.empty() && !m_holding) {
    std::unique_ptr<QKeyEvent> key = std::move(m_held.front());
    m_held.pop_front();
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != m_window) target = m_window;
    // A held Tab may start the next lookup: the keys after it wait again.
    QCoreApplication::sendEvent(target, key.get());
  }
}

bool KeyHold::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // Only what the user types: the window's own posted keys are part of the lookup.
  if (!event->spontaneous() || !watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != m_window) return false;
  m_held.emplace_back(static_cast<QKeyEvent*>(event->clone()));
  return true;
}

}  // namespace kalvo
