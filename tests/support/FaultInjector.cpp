// Faults at named system calls for the tests of the whole program, loaded with LD_PRELOAD. Each
// is asked for by an environment variable that names part of a path; a call on another path runs
// as ever:
//   KALVO_FAULT_BLOCK_OPEN     an open of the path never returns (as one of a FIFO without a
//                              writer), whatever signal comes; KALVO_FAULT_BLOCKED_MARK names a
//                              file made once the call waits
//   KALVO_FAULT_WRITE_ENOSPC   a write to a file of the path fails with ENOSPC (a full disk)
//   KALVO_FAULT_KILL_RENAME    SIGKILL as the program renames a file to the path
//   KALVO_FAULT_KILL_RENAMED   SIGKILL right after it renamed a file to the path
#undef _FORTIFY_SOURCE
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

int Names(const char* path, const char* variable) {
  const char* part = getenv(variable);
  return part && *part && path && strstr(path, part) != NULL;
}

void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }

void BlockIfAsked(const char* path) {
  if (!Names(path, "KALVO_FAULT_BLOCK_OPEN")) return;
  const char* mark = getenv("KALVO_FAULT_BLOCKED_MARK");
  if (mark && *mark) {
    auto real_open = reinterpret_cast<int (*)(const char*, int, ...)>(Next("open"));
    int fd = real_open ? real_open(mark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
    if (fd >= 0) close(fd);
  }
  for (;;) pause();  // a handled signal returns from pause: the wait goes on
}

mode_t ModeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(Next(name));
}

}  // namespace

extern "C" {

#define OPEN_LIKE(name)                                      \
  int name(const char* path, int flags, ...) {               \
    va_list args;                                            \
    va_start(args, flags);                                   \
    mode_t mode = ModeOf(flags, args);                       \
    va_end(args);                                            \
    BlockIfAsked(path);                                      \
    auto real = Real<int (*)(const char*, int, ...)>(#name); \
    return real(path, flags, mode);                          \
  }

#define OPENAT_LIKE(name)                                         \
  int name(int dir, const char* path, int flags, ...) {           \
    va_list args;                                                 \
    va_start(args, flags);                                        \
    mode_t mode = ModeOf(flags, args);                            \
    va_end(args);                                                 \
    BlockIfAsked(path);                                           \
    auto real = Real<int (*)(int, const char*, int, ...)>(#name); \
    return real(dir, path, flags, mode);                          \
  }

OPEN_LIKE(open)
OPEN_LIKE(open64)
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

ssize_t write(int fd, const void* bytes, size_t count) {
  if (getenv("KALVO_FAULT_WRITE_ENOSPC")) {
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n > 0) {
      path[n] = '\0';
      if (Names(path, "KALVO_FAULT_WRITE_ENOSPC")) {
        errno = ENOSPC;
        return -1;
      }
    }
  }
  auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, bytes, count);
}

int rename(const char* from, const char* to) noexcept {
  if (Names(to, "KALVO_FAULT_KILL_RENAME")) kill(getpid(), SIGKILL);
  auto real = Real<int (*)(const char*, const char*)>("rename");
  int result = real(from, to);
  if (result == 0 && Names(to, "KALVO_FAULT_KILL_RENAMED")) kill(getpid(), SIGKILL);
  return result;
}

}  // extern "C"
