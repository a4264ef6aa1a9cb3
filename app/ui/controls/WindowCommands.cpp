/*
 * Queues a command on the context's event loop; the count of queued work rises here and falls just
 * before the command runs.
 */
#include "app/ui/controls/WindowCommands.h"

#include <QMetaObject>
#include <QObject>

#include "app/ui/widgets/KeyHold.h"

namespace kalvo {

void WindowCommands::PostCommand(int commandId) const {
  QueuedWorkAdded();
  QMetaObject::invokeMethod(
      &m_context,
      [run = m_run, commandId] {
        QueuedWorkDone();
        run(commandId);
      },
      Qt::QueuedConnection);
}

}  // namespace kalvo
