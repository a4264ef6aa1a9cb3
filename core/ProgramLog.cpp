/*
 * Appends one Windows-1252 line to the log, opening and closing the file on each call so that no
 * descriptor stays open between events.
 */
#include "core/ProgramLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Cp1252.h"

namespace kalvo {

Outcome AppendProgramLog(const std::string& text) {
  int fd = ::open(kProgramLogFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0)
    return Outcome::Failed(FailureKind::Device, "Log-Datei konnte nicht geöffnet werden!");
  std::string bytes = Utf8ToCp1252(text) + "\r\n";
  size_t done = 0;
  // write may take only part of the bytes or be interrupted by a signal, so the loop goes on from
  // done.
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  ::close(fd);
  if (done < bytes.size())
    return Outcome::Failed(FailureKind::Device, "Fehler beim Schreiben auf die Log-Datei!");
  return {};
}

}  // namespace kalvo
