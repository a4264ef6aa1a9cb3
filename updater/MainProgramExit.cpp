#include "updater/MainProgramExit.h"

#include <QLocalSocket>
#include <cstdlib>
#include <unistd.h>

namespace kalvoupd {

std::string InstanceChannelName() {
  if (const char* n = std::getenv("KALVO_INSTANCE_CHANNEL"); n && *n) return n;
  return "kalvento-" + std::to_string(::getuid());
}

bool CloseMainProgram(const std::string& channel) {
  QLocalSocket s;
  s.connectToServer(QString::fromStdString(channel));
  if (!s.waitForConnected(2000)) return false;
  s.write(QByteArray("COMMAND ") + QByteArray::number(ID_APP_EXIT) + "\n");
  if (!s.waitForBytesWritten(2000)) return false;
  // The window may ask its user first (unsent copies, connected workstations): wait as long as
  // it takes; a window that goes away ends the wait.
  while (!s.canReadLine()) {
    if (!s.waitForReadyRead(-1)) break;
  }
  // The answer comes once the command has run; the program is gone when its end of the
  // channel closes. One that stays (its user chose to keep it) is not waited for beyond this.
  if (s.state() == QLocalSocket::ConnectedState) s.waitForDisconnected(kMainProgramEndWaitMs);
  return true;
}

}  // namespace kalvoupd
