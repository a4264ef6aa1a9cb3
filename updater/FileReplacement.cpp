/*
 * Replaces a file by building the full copy under a temporary name in the target's own folder,
 * flushing it to disk and only then renaming it over the target. A failure on the way removes the
 * temporary file. The rename needs write rights on the folder, not on the old file, so the refusal
 * check tests the folder.
 */
#include "updater/FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kalvoupd {
namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool CopyAll(int from, int to) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(from, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write() may take fewer bytes than asked: if it takes 4096 of 65536, the next round goes on
    // at buf + 4096.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(to, buf + done, size_t(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      done += w;
    }
  }
}

}  // namespace

bool ReplaceFileFrom(const std::string& source, const std::string& target, mode_t modeWhenNew) {
  int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return false;
  struct stat old;
  mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : modeWhenNew;
  std::string temp = FolderOf(target) + "." + NameOf(target) + ".XXXXXX";
  int to = ::mkostemp(temp.data(), O_CLOEXEC);
  if (to < 0) {
    ::close(from);
    return false;
  }
  // mkostemp() creates the file for its owner only, so the mode is set here; fsync() puts the data
  // on disk before the rename makes it the target.
  bool ok = CopyAll(from, to) && ::fchmod(to, mode) == 0 && ::fsync(to) == 0;
  // close() stands first so that it runs after a failed copy too.
  ok = ::close(to) == 0 && ok;
  ::close(from);
  if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

std::optional<std::string> ProgramFolderRefusal(const std::string& programPath) {
  std::string folder = FolderOf(programPath);
  if (folder.empty()) folder = "./";
  // access() asks with the real user's rights, the ones the rename would be made with; a
  // read-only file system refuses root too.
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return std::nullopt;
  if (folder.size() > 1) folder.pop_back();
  return "Das Programm ist im Ordner '" + folder +
         "' installiert, in den Sie nicht schreiben dürfen. Das Update wurde nicht eingespielt! "
         "Spielen Sie es als ein Benutzer ein, der dort schreiben darf (etwa mit sudo), oder "
         "installieren Sie die neue Version dort neu.";
}

}  // namespace kalvoupd
