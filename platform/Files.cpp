/*
 * Reads and writes whole files as bytes, with thin layers on top for text encoding, lines and path
 * parts. Reading goes through ReadRegularFile, which reports why it refused a file. Replacing a
 * file goes through StagedFile: Write fills a temporary file next to the target, and Commit
 * renames it over the target, which stays untouched until then. A staged file that is not
 * committed is removed by Discard, at the latest in the destructor. AppendFileBytes alone writes
 * into the existing file directly.
 */
#include "platform/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Cp1252.h"

namespace kalvo {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked, so the loop goes on with the remainder.
    p += n;
    left -= size_t(n);
  }
  return true;
}

}  // namespace

BoundedRead ReadRegularFile(const std::string& path, size_t maxBytes) {
  BoundedRead read;
  // O_NONBLOCK: opening a FIFO would wait for a writer, and none may ever come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    read.error = errno;
    // Opening a socket fails with ENXIO, so that error also means the path is no regular file.
    read.refusal = errno == ENOENT || errno == ENOTDIR ? ReadRefusal::Missing
                   : errno == ENXIO                    ? ReadRefusal::NotRegular
                                                       : ReadRefusal::Unreadable;
    return read;
  }
  struct stat st;
  // Asking the open descriptor, not the path, checks the very file that is read below, even if the
  // name is given to another one meanwhile.
  if (::fstat(fd, &st) != 0) {
    read.error = errno;
    read.refusal = ReadRefusal::Unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    read.refusal = ReadRefusal::NotRegular;
  } else if (st.st_size > 0 && static_cast<unsigned long long>(st.st_size) > maxBytes) {
    read.refusal = ReadRefusal::TooLarge;
  }
  if (read.refusal != ReadRefusal::None) {
    ::close(fd);
    return read;
  }
  std::string out;
  // The size is only a hint for the allocation: files under /proc report 0 and still have content,
  // so the loop reads until read returns 0.
  if (st.st_size > 0) out.reserve(size_t(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      read.error = errno;
      read.refusal = ReadRefusal::Unreadable;
      break;
    }
    if (n == 0) break;
    // A file that grows while it is read is taken only up to the bound.
    if (out.size() + size_t(n) > maxBytes) {
      read.refusal = ReadRefusal::TooLarge;
      break;
    }
    out.append(buf, size_t(n));
  }
  ::close(fd);
  // Bytes are handed over only after a complete read; a partly read file never reaches the caller.
  if (read.refusal == ReadRefusal::None) read.bytes = std::move(out);
  return read;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  return ReadRegularFile(path, std::numeric_limits<size_t>::max()).bytes;
}

StagedFile::~StagedFile() { Discard(); }

bool StagedFile::Write(const std::string& path, std::string_view bytes, mode_t mode, bool sync) {
  Discard();
  struct stat st;
  // An existing target keeps its permission bits, and the mode argument counts only for a new
  // file.
  if (::stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  // The temporary file must lie in the target's folder, since rename cannot cross file systems.
  // "data/a.txt" is staged as "data/.a.txt." and six random characters; the leading dot keeps it
  // out of ListMatchingFiles.
  std::string tmpl = FolderPart(path) + "." + FileNamePart(path) + ".XXXXXX";
  if (FolderPart(path).empty()) tmpl = "./" + tmpl;
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  // mkstemp creates the file with mode 0600, so the wanted mode is set before any content is
  // written.
  bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
  int error = ok ? 0 : errno;
  // close can be the first call to report a failed write, so its result counts too.
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (!ok) {
    ::unlink(name.data());
    errno = error;  // why, for the caller's message
    return false;
  }
  m_temporary = name.data();
  m_target = path;
  return true;
}

// Starts writing the staged pages to disk without waiting for them. It promises nothing about
// durability, so failures are ignored here; FinishSync gives the answer.
void StagedFile::StartSync() {
  if (m_temporary.empty()) return;
  const int fd = ::open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
}

// Waits until the staged file is on disk. fsync covers the file's data whichever descriptor wrote
// it, so a fresh read-only one will do. Call it before Commit, which clears the temporary name and
// leaves nothing to sync.
bool StagedFile::FinishSync() {
  if (m_temporary.empty()) return false;
  const int fd = ::open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

bool StagedFile::Commit() {
  if (m_temporary.empty()) return false;
  // rename replaces the target in one step: whoever opens the path gets either the old content or
  // the new, never a part.
  if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
    // Discard calls unlink, which may overwrite the errno of the failed rename.
    const int error = errno;
    Discard();
    errno = error;
    return false;
  }
  m_temporary.clear();
  return true;
}

void StagedFile::Discard() {
  if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
  m_temporary.clear();
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, mode_t mode) {
  StagedFile staged;
  return staged.Write(path, bytes, mode) && staged.Commit();
}

// Not atomic: when a write fails midway, the bytes already appended stay in the file.
bool AppendFileBytes(const std::string& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes);
  return (::close(fd) == 0) && ok;
}

std::optional<std::string> ReadCp1252File(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return Cp1252ToUtf8(*bytes);
}

std::optional<std::string> ReadEditedTextFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return EditedTextToUtf8(*bytes);
}

bool WriteCp1252FileAtomic(const std::string& path, std::string_view utf8, mode_t mode) {
  return WriteFileAtomic(path, Utf8ToCp1252(utf8), mode);
}

std::string FileErrorReason(int error) {
  switch (error) {
    case ENOSPC: return "auf dem Datenträger ist kein Platz mehr frei";
    case EDQUOT: return "das Speicherkontingent ist erschöpft";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case EROFS: return "der Datenträger ist schreibgeschützt";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers";
    // Worded for writing, where a missing file is created and ENOENT therefore points to the
    // folder.
    case ENOENT: return "der Ordner fehlt";
    case ENOTDIR: return "ein Teil des Pfades ist kein Ordner";
    case EISDIR: return "es ist ein Ordner";
    case EMFILE:
    case ENFILE: return "zu viele offene Dateien";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case EFBIG: return "die Datei wird zu groß";
    default: return "Systemfehler " + std::to_string(error);
  }
}

// Accepts LF and CRLF, even mixed: "a\r\n\nb" gives "a", "" and "b". A line break at the very end
// starts no further line, and empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    // nl > start keeps the look back inside the current line; for a break at position 0 it would
    // read before the text.
    size_t end = (nl > start && text[nl - 1] == '\r') ? nl - 1 : nl;
    lines.emplace_back(text.substr(start, end - start));
    start = nl + 1;
  }
  return lines;
}

// The last line gets its CRLF as well, so SplitLines returns the same list as long as no line
// contains a line feed.
std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

std::optional<std::vector<std::string>> ReadCp1252Lines(const std::string& path) {
  auto text = ReadCp1252File(path);
  if (!text) return std::nullopt;
  return SplitLines(*text);
}

bool WriteCp1252LinesAtomic(const std::string& path, const std::vector<std::string>& lines,
                            mode_t mode) {
  return WriteCp1252FileAtomic(path, JoinLinesCrLf(lines), mode);
}

std::string NormalizeSeparators(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

std::string FileNamePart(std::string_view path) {
  std::string s = NormalizeSeparators(path);
  size_t p = s.rfind('/');
  return p == std::string::npos ? s : s.substr(p + 1);
}

// Keeps the final slash, so FolderPart + FileNamePart is the normalized path again: "a\b.txt"
// gives "a/" and "b.txt". A bare name gives an empty folder.
std::string FolderPart(std::string_view path) {
  std::string s = NormalizeSeparators(path);
  size_t p = s.rfind('/');
  return p == std::string::npos ? std::string() : s.substr(0, p + 1);
}

std::string EnsureTrailingSlash(std::string_view folder) {
  std::string s = NormalizeSeparators(folder);
  // An empty folder stays empty, meaning the current one; a slash would turn it into the root.
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

}  // namespace kalvo
