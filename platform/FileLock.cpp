/*
 * Wraps open-file-description locks of fcntl, which belong to the open file and not to the
 * process. HeldFile owns its descriptor and keeps the lock until it closes it, an m_fd of -1
 * meaning that nothing is held. ScopedFdLock only borrows the caller's descriptor, so it unlocks
 * without closing.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kalvo {
namespace {

bool SetLock(int fd, short type, bool wait) {
  // Zeroing also clears l_pid, which the F_OFD commands require to be 0.
  struct flock fl = {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;
  for (;;) {
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

HeldFile::~HeldFile() { Release(); }

HeldFile::HeldFile(HeldFile&& o) noexcept : m_fd(o.m_fd), m_path(std::move(o.m_path)) {
  o.m_fd = -1;
}

HeldFile& HeldFile::operator=(HeldFile&& o) noexcept {
  if (this != &o) {
    Release();
    m_fd = o.m_fd;
    m_path = std::move(o.m_path);
    o.m_fd = -1;
  }
  return *this;
}

bool HeldFile::Acquire(const std::string& path, std::string_view content, bool writeContent) {
  Release();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (!SetLock(fd, F_WRLCK, false)) {
    ::close(fd);
    return false;
  }
  if (writeContent) {
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, content.data(), content.size(), 0) !=
                                       ssize_t(content.size())) {
      ::close(fd);
      return false;
    }
    ::fdatasync(fd);
  }
  m_fd = fd;
  m_path = path;
  return true;
}

void HeldFile::Release(bool removeFile) {
  if (m_fd < 0) return;
  // The name goes while the lock still stands; after the close it could already be another
  // holder's file.
  if (removeFile) ::unlink(m_path.c_str());
  ::close(m_fd);
  m_fd = -1;
}

bool IsFileHeldElsewhere(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct flock fl = {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  // F_OFD_GETLK turns l_type into F_UNLCK when nothing conflicts.
  bool held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  ::close(fd);
  return held;
}

ScopedFdLock::ScopedFdLock(int fd) : m_fd(fd) { m_locked = fd >= 0 && SetLock(fd, F_WRLCK, true); }

ScopedFdLock::~ScopedFdLock() {
  if (m_locked) SetLock(m_fd, F_UNLCK, false);
}

}  // namespace kalvo
