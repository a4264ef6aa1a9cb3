#pragma once
// "An open file cannot be deleted" on Windows becomes an open-file-description lock here: a file is
// held while this process keeps a write lock on it; another process sees the lock fail. The file
// is opened without deleting it first, and only the holder removes it.
#include <string>
#include <string_view>

namespace kalvo {

class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  HeldFile(HeldFile&& o) noexcept;
  HeldFile& operator=(HeldFile&& o) noexcept;

  // Opens (creating) the file and takes the lock without waiting. False when another process
  // holds it or it cannot be opened. With content, the file is truncated and the text written
  // once the lock is ours.
  bool Acquire(const std::string& path, std::string_view content = {}, bool writeContent = false);
  // Drops the lock and closes the file; with removeFile the holder deletes it first.
  void Release(bool removeFile = false);
  bool IsHeld() const { return m_fd >= 0; }
  const std::string& Path() const { return m_path; }

 private:
  int m_fd = -1;
  std::string m_path;
};

// Whether some process holds the lock on path (false when the file does not exist).
bool IsFileHeldElsewhere(const std::string& path);

// Blocking exclusive lock on an open descriptor, for short critical sections such as appending
// to a shared table. Released by the destructor.
class ScopedFdLock {
 public:
  explicit ScopedFdLock(int fd);
  ~ScopedFdLock();
  ScopedFdLock(const ScopedFdLock&) = delete;
  ScopedFdLock& operator=(const ScopedFdLock&) = delete;
  bool Locked() const { return m_locked; }

 private:
  int m_fd;
  bool m_locked = false;
};

}  // namespace kalvo
