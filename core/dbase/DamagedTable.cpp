/*
 * Keeps the bytes of a damaged table under a free name beside it and words the messages about it.
 * CopyTableBeside serves a repair in place: DbfTable calls it on its open descriptor before it
 * rewrites the header length or cuts records. OpenOrMoveAside serves a file that is no table or
 * lacks a field: it gives the file a second name, removes the first and answers Renew, leaving the
 * creation to the caller. Both number their names through AsideName, and the first free one wins.
 */
#include "core/dbase/DamagedTable.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/dbase/DbfTable.h"
#include "platform/FileLock.h"

namespace kalvo {
namespace {

// The first name carries no number: for "a.dbf", n = 1 gives "a.dbf.defekt" and n = 2 gives
// "a.dbf.defekt2".
std::string AsideName(const std::string& path, int n) {
  return path + ".defekt" + (n > 1 ? std::to_string(n) : std::string());
}

constexpr int kMaxAsideNames = 1000;

// Reads by explicit offset, so the file position of the table's descriptor stays where it was. A
// short write goes on from the byte it reached.
bool CopyBytes(int from, int to) {
  char buf[1 << 16];
  off_t at = 0;
  for (;;) {
    ssize_t n = ::pread(from, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(to, buf + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
    at += n;
  }
}

}  // namespace

std::string TableFileName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// What a repair changed, one text a change.
std::vector<std::string> RepairChanges(const DbfRepair& repair) {
  std::vector<std::string> changes;
  if (repair.countBefore >= 0)
    changes.push_back(std::to_string(repair.countAfter) + " Einträge statt " +
                      std::to_string(repair.countBefore) + " laut Dateikopf");
  if (repair.headerLengthBefore >= 0)
    changes.push_back("Kopflänge " + std::to_string(repair.headerLengthAfter) + " statt " +
                      std::to_string(repair.headerLengthBefore) + " laut Dateikopf");
  if (!repair.keptCopy.empty())
    changes.push_back("Original aufbewahrt als '" + TableFileName(repair.keptCopy) + "'");
  return changes;
}

}  // namespace

std::vector<std::string> RepairNotes(const DbfRepair& repair, const std::string& what) {
  std::vector<std::string> notes;
  for (const std::string& change : RepairChanges(repair))
    notes.push_back(what + " repariert: " + change);
  return notes;
}

std::string RepairMessage(const DbfRepair& repair, const std::string& what) {
  std::string text = what + " war beschädigt und wurde repariert";
  const char* separator = ": ";
  for (const std::string& change : RepairChanges(repair)) {
    text += separator + change;
    separator = "; ";
  }
  return text + ".";
}

std::string MovedAsideMessage(const std::string& name, const std::string& keptAs) {
  return "Die Datei '" + name + "' war beschädigt und wurde als '" + TableFileName(keptAs) +
         "' aufbewahrt; eine neue Datei wurde angelegt.";
}

std::string CopyTableBeside(int fd, const std::string& path) {
  for (int n = 1; n <= kMaxAsideNames; ++n) {
    const std::string copy = AsideName(path, n);
    // O_EXCL: an older copy is never overwritten.
    int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
      // Only a taken name leads to the next number; a full disk or a missing permission would fail
      // there as well.
      if (errno == EEXIST) continue;
      return {};
    }
    // The copy must be on the disk before success is reported, because the caller changes the
    // original right afterwards.
    bool ok = CopyBytes(fd, out) && ::fsync(out) == 0;
    ok = ::close(out) == 0 && ok;
    if (ok) return copy;
    ::unlink(copy.c_str());
    return {};
  }
  return {};
}

TableOpening OpenOrMoveAside(DbfTable& table, const std::string& path,
                             const std::vector<std::string>& fieldNames, std::string& keptAs) {
  keptAs.clear();
  // Twice at most: another program of this workstation may have put a new table in its place
  // between our look and our move.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (table.Open(path)) {
      bool complete = true;
      for (const std::string& name : fieldNames) complete = complete && table.FieldIndex(name) >= 0;
      if (complete) return TableOpening::Opened;
      // Open has succeeded here, so the table still holds a descriptor that must go before the
      // file is moved.
      table.Close();
    } else if (errno != EINVAL) {
      return TableOpening::Failed;
    }
    // Read-write: the lock is a write lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENOENT) return TableOpening::Renew;  // moved by the other program
      return TableOpening::Failed;
    }
    // Under the file's lock, and only while the name still means the file we found damaged.
    enum class Step { Retry, Renew, Failed } step = Step::Failed;
    int err = 0;
    {
      ScopedFdLock lock(fd);
      struct stat held, named;
      // link and unlink below work on the name, the lock on the open file. Equal inode and device
      // show that both still mean the same file; otherwise another program's new table would be
      // moved away.
      const bool same = lock.Locked() && ::fstat(fd, &held) == 0 &&
                        ::stat(path.c_str(), &named) == 0 && held.st_ino == named.st_ino &&
                        held.st_dev == named.st_dev;
      if (!same) {
        step = Step::Retry;
      } else if (held.st_size == 0) {
        step = Step::Renew;  // an empty file holds nothing to keep; the new table replaces it
      } else {
        for (int n = 1; n <= kMaxAsideNames && keptAs.empty(); ++n) {
          const std::string aside = AsideName(path, n);
          // link fails with EEXIST on a taken name, where rename would replace the older copy.
          if (::link(path.c_str(), aside.c_str()) == 0)
            keptAs = aside;
          else if (errno != EEXIST)
            break;
        }
        err = errno;
        if (!keptAs.empty() && ::unlink(path.c_str()) == 0) {
          step = Step::Renew;
        } else {
          // The unlink that failed sets the error to report, saved before the second unlink can
          // change errno. Taking the extra name back leaves the table under its own name only.
          if (!keptAs.empty()) err = errno, ::unlink(keptAs.c_str());
          keptAs.clear();
        }
      }
    }
    ::close(fd);
    if (step == Step::Retry) continue;
    if (step == Step::Renew) return TableOpening::Renew;
    // Closing the descriptor and releasing the lock may have changed errno, which the caller reads
    // after Failed.
    errno = err;
    return TableOpening::Failed;
  }
  errno = EINVAL;
  return TableOpening::Failed;
}

}  // namespace kalvo
