/*
 * Writes, tests, lists and deletes files through POSIX calls and the platform's file lookup. The
 * writing functions send their bytes through WriteAllFd and, except for the quiet IsFileWritable,
 * hand a failure to ReportFileFailure, which logs it and then shows it. The pattern functions
 * split a path into folder and name and leave the matching to ListMatchingFiles. MakePdfFileName
 * also changes the shared run state and posts a command.
 */
#include "core/FileHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/DateHelpers.h"
#include "core/Globals.h"
#include "core/LogSink.h"
#include "core/MessageBox.h"
#include "core/TextHelpers.h"
#include "core/config/ConfigValues.h"
#include "platform/Clock.h"
#include "platform/FileLookup.h"
#include "platform/Files.h"

namespace kalvo {
namespace {

// The format must hold one %s, for the file name; text beyond 1023 bytes is cut.
void ReportFileFailure(const char* format, const std::string& fileName) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, format, fileName.c_str());
  LogToEventLog(State().lastAssignedDocumentNumber, buf);
  SystemMessageBox(buf, true);
}

constexpr const char* kOpenFailed = "Fehler:Datei '%s' kann nicht geöffnet werden!";
constexpr const char* kWriteFailed = "Fehler:Auf Datei '%s' kann nicht geschrieben werden!";

// One write may take fewer bytes than asked, so the loop goes on from done. On failure the bytes
// already written stay in the file; empty data succeeds without a write.
bool WriteAllFd(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace

int FileExists(const std::string& path) {
  if (path.empty()) return 0;
  // F_OK asks only whether the name exists, so a folder counts too.
  return ::access(path.c_str(), F_OK) == 0 ? 1 : 0;
}

bool ChangeToDataFolder(const std::string& folder) {
  const std::string& f = folder.empty() ? Paths().dataFolder : folder;
  // chdir moves the whole process: relative paths used later, in any thread, start from the new
  // folder.
  return !f.empty() && ::chdir(f.c_str()) == 0;
}

int AppendToFile(const std::string& fileName, const std::string& data) {
  int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportFileFailure(kOpenFailed, fileName);
    return 0;
  }
  bool ok = WriteAllFd(fd, data);
  ::close(fd);
  if (!ok) {
    ReportFileFailure(kWriteFailed, fileName);
    return 0;
  }
  return 1;
}

int WriteLinesToFile(const std::string& fileName, const std::vector<std::string>& lines) {
  // O_TRUNC empties an old file at once, so after a failed write only the part written so far is
  // left. An empty list leaves an empty file and gives 0.
  int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    ReportFileFailure(kOpenFailed, fileName);
    return 0;
  }
  int count = 0;
  for (const auto& line : lines) {
    if (!WriteAllFd(fd, line + "\r\n")) {
      ::close(fd);
      ReportFileFailure(kWriteFailed, fileName);
      return 0;
    }
    ++count;
  }
  ::close(fd);
  return count;
}

// Call this before anything worth keeping stands under the name, because the file is removed
// whether or not the write succeeded.
int IsFileWritable(const std::string& fileName) {
  int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return 0;
  bool ok = WriteAllFd(fd, "TEST");
  ::close(fd);
  ::unlink(fileName.c_str());
  return ok ? 1 : 0;
}

int IsFolderWritable(const std::string& folder) {
  const std::string base = EnsureTrailingSlash(folder);
  std::string name = base + "kalvotes.XXXXXX";
  // mkstemp creates a file that did not exist before and puts its real name in place of the X's,
  // so the unlink below hits only this file.
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    ReportFileFailure(kOpenFailed, base + "kalvotes.txt");
    return 0;
  }
  bool ok = WriteAllFd(fd, "test");
  ::close(fd);
  ::unlink(name.c_str());
  if (!ok) ReportFileFailure(kWriteFailed, name);
  return ok ? 1 : 0;
}

int FileEndsWithText(const std::string& fileName, const std::string& text) {
  if (!FileExists(fileName) || text.empty() || text.size() > 39) return 0;
  auto bytes = ReadFileBytes(fileName);
  if (!bytes) return 0;
  size_t L = text.size();
  if (bytes->size() < L + 1) return 0;
  // Takes the L bytes before the last one: for "xEND\n" and "END" these are bytes 1 to 3, a direct
  // match.
  std::string tail = bytes->substr(bytes->size() - L - 1, L);
  if (tail == text) return 1;
  // Covers a file ending in CRLF: "xEND\r\n" gives the tail "ND\r", whose first two bytes match
  // "END" without its "E". With L of 1 nothing would be left to compare and any file would match,
  // hence the check.
  if (L > 1 && tail.compare(0, L - 1, text, 1, L - 1) == 0) return 1;
  return 0;
}

long long GetMatchingFileSize(const std::string& filePattern) {
  auto names = ListMatchingFiles(FolderPart(filePattern), FileNamePart(filePattern));
  if (names.empty()) return 0;
  struct stat st;
  // Of several matches the last in the list counts; a failed stat gives 0, just like no match.
  if (::stat((FolderPart(filePattern) + names.back()).c_str(), &st) != 0) return 0;
  return st.st_size;
}

size_t ListFilesByPattern(const std::string& filePattern, std::vector<std::string>& names) {
  names = ListMatchingFiles(FolderPart(filePattern), FileNamePart(filePattern));
  return names.size();
}

size_t DeleteFilesByPattern(const std::string& folder, const std::string& pattern) {
  auto names = ListMatchingFiles(folder, pattern);
  for (const auto& n : names) ::unlink((EnsureTrailingSlash(folder) + n).c_str());
  return names.size();
}

std::string MakePdfFileName(const std::string& pdfPath, bool backupCopy) {
  if (!backupCopy) return pdfPath;
  RunState& s = State();
  int date, time;
  GetNowDateTime(date, time);
  char stamp[32];
  // Zero padding keeps the stamp at a fixed width: a time of 90500 is written as 090500.
  std::snprintf(stamp, sizeof stamp, "_%08d_%06d.pdf", date, time);
  std::string name = ReplaceAll(pdfPath, ".pdf", stamp);
  std::string backup = EnsureTrailingSlash(Config().PDFSICHERUNGSPFAD);
  // The template copy goes into "Vorlagen/" below the backup folder under the same stamped name; a
  // path that does not contain the backup folder stays unchanged.
  std::string base = ReplaceAll(name, backup, backup + "Vorlagen/");
  if (EndsWith(base, ".pdf")) base.resize(base.size() - 4);
  // Both values must be set before the command is posted, so that whoever handles it finds them.
  s.autoTemplateBasePath = base;
  s.autoTemplateSave = 1;
  PostMainCommand(40116);
  return name;
}

}  // namespace kalvo
