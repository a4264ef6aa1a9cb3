#include "core/dbase/DbfTable.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/dbase/DamagedTable.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/FileLock.h"

namespace kalvo {
namespace {

constexpr unsigned char kVersionDbase3 = 0x03;
constexpr unsigned char kLanguageDriverCp1252 = 0x03;
constexpr char kHeaderEnd = 0x0D;
constexpr char kFileEnd = 0x1A;
constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;

void PutLe16(unsigned char* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void PutLe32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
uint32_t GetLe16(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t GetLe32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Year since 1900, month, day of the last change, as dBASE III keeps them.
void PutUpdateDate(unsigned char* p) {
  LocalDateTime now = Clock::Now();
  p[0] = uint8_t(std::clamp(now.year - 1900, 0, 255));
  p[1] = uint8_t(now.month);
  p[2] = uint8_t(now.day);
}

bool PWriteAll(int fd, const void* data, size_t size, off_t offset) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::pwrite(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= size_t(n);
    offset += n;
  }
  return true;
}

bool PReadAll(int fd, void* data, size_t size, off_t offset) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::pread(fd, p, size, offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    p += n;
    size -= size_t(n);
    offset += n;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ValidField(const DbfField& f) {
  if (f.name.empty() || f.name.size() > 10) return false;
  if (f.type != 'C' && f.type != 'N') return false;
  if (f.length < 1 || f.length > 254) return false;
  return f.type == 'N' ? (f.decimals >= 0 && f.decimals < f.length && f.length <= 20)
                       : f.decimals == 0;
}

}  // namespace

DbfTable::~DbfTable() { Close(); }

bool DbfTable::Create(const std::string& path, const std::vector<DbfField>& fields) {
  Close();
  if (fields.empty() || !std::all_of(fields.begin(), fields.end(), ValidField)) {
    errno = EINVAL;
    return false;
  }
  uint32_t recordLength = 1;
  for (const auto& f : fields) recordLength += uint32_t(f.length);
  uint32_t headerLength = uint32_t(kHeaderSize + kDescriptorSize * fields.size() + 1);
  if (recordLength > 65535 || headerLength > 65535) {
    errno = EINVAL;
    return false;
  }

  std::string bytes(headerLength + 1, '\0');
  auto* h = reinterpret_cast<unsigned char*>(bytes.data());
  h[0] = kVersionDbase3;
  PutUpdateDate(h + 1);
  PutLe32(h + 4, 0);
  PutLe16(h + 8, headerLength);
  PutLe16(h + 10, recordLength);
  h[29] = kLanguageDriverCp1252;
  for (size_t i = 0; i < fields.size(); ++i) {
    unsigned char* d = h + kHeaderSize + kDescriptorSize * i;
    std::memcpy(d, fields[i].name.data(), fields[i].name.size());
    d[11] = uint8_t(fields[i].type);
    d[16] = uint8_t(fields[i].length);
    d[17] = uint8_t(fields[i].decimals);
  }
  bytes[headerLength - 1] = kHeaderEnd;
  bytes[headerLength] = kFileEnd;

  // The table appears whole or not at all: a crash while writing must not leave an empty file
  // that no start can open. link() refuses to replace, so two workstations starting at once
  // cannot wipe each other's first records; an empty file a crash left behind holds nothing and
  // is replaced.
  std::string tmpl = FolderOf(path) + "." + NameOf(path) + ".XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  bool written = ::fchmod(fd, 0644) == 0 && PWriteAll(fd, bytes.data(), bytes.size(), 0) &&
                 ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  int err = written ? 0 : errno;
  if (written && ::link(name.data(), path.c_str()) != 0) {
    err = errno;
    struct stat st;
    if (err == EEXIST && ::stat(path.c_str(), &st) == 0 && st.st_size == 0 &&
        ::rename(name.data(), path.c_str()) == 0)
      return Open(path);
  }
  ::unlink(name.data());
  if (err != 0) {
    errno = err;
    return false;
  }
  return Open(path);
}

bool DbfTable::Open(const std::string& path) {
  Close();
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  auto refuse = [fd] {
    ::close(fd);
    errno = EINVAL;
    return false;
  };
  unsigned char h[kHeaderSize];
  struct stat st;
  if (!PReadAll(fd, h, sizeof h, 0) || (h[0] & 0x07) != kVersionDbase3 || ::fstat(fd, &st) != 0)
    return refuse();
  const uint32_t declaredLength = GetLe16(h + 8);
  const uint32_t recordLength = GetLe16(h + 10);
  // The descriptors and their end marker say where the records begin; the header length field
  // is only a copy of that, and trusting a damaged one would read every record shifted.
  std::vector<DbfField> fields;
  std::vector<size_t> offsets;
  size_t offset = 1;
  uint32_t derivedLength = 0;
  for (size_t pos = kHeaderSize; pos + 1 <= size_t(st.st_size) && pos < 65535;
       pos += kDescriptorSize) {
    unsigned char d[kDescriptorSize];
    if (!PReadAll(fd, d, 1, off_t(pos))) break;
    if (d[0] == uint8_t(kHeaderEnd)) {
      derivedLength = uint32_t(pos + 1);
      break;
    }
    if (!PReadAll(fd, d, sizeof d, off_t(pos))) break;
    DbfField f;
    f.name.assign(reinterpret_cast<const char*>(d), strnlen(reinterpret_cast<const char*>(d), 11));
    f.type = char(d[11]);
    f.length = d[16];
    f.decimals = d[17];
    if (f.name.empty() || f.length < 1) return refuse();
    offsets.push_back(offset);
    offset += size_t(f.length);
    fields.push_back(std::move(f));
  }
  if (fields.empty() || derivedLength == 0 || offset != recordLength) return refuse();
  // Other writers may pad the header behind the marker: a longer header length stands when the
  // file's size bears it out.
  const uint64_t body = uint64_t(GetLe32(h + 4)) * recordLength;
  const bool declaredFits = declaredLength > derivedLength &&
                            (uint64_t(st.st_size) == declaredLength + body ||
                             uint64_t(st.st_size) == declaredLength + body + 1);
  m_fd = fd;
  m_path = path;
  m_fields = std::move(fields);
  m_offsets = std::move(offsets);
  m_headerLength = declaredLength == derivedLength || declaredFits ? declaredLength : derivedLength;
  m_recordLength = recordLength;
  m_record.assign(m_recordLength, ' ');
  m_recordNumber = 0;
  m_changed = false;
  m_recordNumberField = -1;
  m_repair.reset();
  m_appendedSize = -1;
  ScopedFdLock lock(m_fd);
  uint32_t count;
  if (lock.Locked() && RepairHeaderLength()) ReconcileCount(count);
  return true;
}

DbfRepair& DbfTable::Repair() {
  if (!m_repair) m_repair.emplace();
  return *m_repair;
}

bool DbfTable::KeepOriginal() {
  if (m_repair && !m_repair->keptCopy.empty()) return true;
  std::string copy = CopyTableBeside(m_fd, m_path);
  if (copy.empty()) return false;
  Repair().keptCopy = copy;
  return true;
}

bool DbfTable::RepairHeaderLength() {
  unsigned char b[2];
  if (!PReadAll(m_fd, b, sizeof b, 8)) return false;
  const uint32_t declared = GetLe16(b);
  if (declared == m_headerLength) return true;
  if (!KeepOriginal()) return false;
  PutLe16(b, m_headerLength);
  if (!PWriteAll(m_fd, b, sizeof b, 8) || ::fdatasync(m_fd) != 0) return false;
  Repair().headerLengthBefore = long(declared);
  Repair().headerLengthAfter = long(m_headerLength);
  return true;
}

void DbfTable::Close() {
  if (m_fd < 0) return;
  // Closing has no result to give: writers that must know call Flush first.
  static_cast<void>(WriteCurrent());
  ::close(m_fd);
  m_fd = -1;
  m_appendedSize = -1;
  m_path.clear();
  m_fields.clear();
  m_offsets.clear();
  m_record.clear();
  m_recordNumber = 0;
  m_changed = false;
}

int DbfTable::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < m_fields.size(); ++i) {
    if (m_fields[i].name.size() != name.size()) continue;
    bool same = true;
    for (size_t k = 0; k < name.size() && same; ++k)
      same =
          std::toupper((unsigned char)m_fields[i].name[k]) == std::toupper((unsigned char)name[k]);
    if (same) return int(i);
  }
  return -1;
}

bool DbfTable::ReadCount(uint32_t& count) const {
  if (m_fd < 0) return false;
  unsigned char b[4];
  if (!PReadAll(m_fd, b, sizeof b, 4)) return false;
  count = GetLe32(b);
  return true;
}

bool DbfTable::ReconcileCount(uint32_t& count) {
  if (!ReadCount(count)) return false;
  struct stat st;
  if (::fstat(m_fd, &st) != 0 || st.st_size < off_t(m_headerLength)) return false;
  const uint64_t whole = uint64_t(st.st_size - off_t(m_headerLength)) / m_recordLength;
  if (whole == count) return true;
  // The header disagrees with what the file holds: a count written without its records (or
  // records without their count) after a crash, or a file cut short. The whole records count;
  // a cut record and whatever lies behind the last whole one go, so the next entry follows it.
  const uint32_t real = uint32_t(std::min<uint64_t>(whole, UINT32_MAX));
  const off_t end = off_t(m_headerLength) + off_t(real) * off_t(m_recordLength);
  // Cutting more than the end marker loses bytes: they stay in the original's copy.
  char last = 0;
  const bool onlyMarker = st.st_size == end || (st.st_size == end + 1 &&
                                                PReadAll(m_fd, &last, 1, end) && last == kFileEnd);
  if (!onlyMarker && !KeepOriginal()) return false;
  char marker = kFileEnd;
  if (::ftruncate(m_fd, end) != 0 || !PWriteAll(m_fd, &marker, 1, end) ||
      WriteHeaderCount(real) != kDbfOk || ::fdatasync(m_fd) != 0)
    return false;
  if (Repair().countBefore < 0) Repair().countBefore = long(count);
  Repair().countAfter = long(real);
  count = real;
  return true;
}

std::optional<DbfRepair> DbfTable::TakeRepair() {
  std::optional<DbfRepair> taken = std::move(m_repair);
  m_repair.reset();
  return taken;
}

long DbfTable::RecordCount() const {
  uint32_t count;
  if (!ReadCount(count)) return kDbfError;
  return long(count);
}

int DbfTable::WriteHeaderCount(uint32_t count) {
  unsigned char b[7];
  PutUpdateDate(b);
  PutLe32(b + 3, count);
  return PWriteAll(m_fd, b, sizeof b, 1) ? kDbfOk : kDbfError;
}

int DbfTable::WriteCurrent() {
  if (m_fd < 0) return kDbfError;
  if (!m_changed || m_recordNumber < 1) return kDbfOk;
  off_t at = off_t(m_headerLength) + off_t(m_recordNumber - 1) * off_t(m_recordLength);
  if (!PWriteAll(m_fd, m_record.data(), m_record.size(), at)) return kDbfError;
  m_changed = false;
  return kDbfOk;
}

int DbfTable::Go(long recordNumber) {
  if (m_fd < 0) return kDbfError;
  if (WriteCurrent() != kDbfOk) return kDbfError;
  uint32_t count;
  if (!ReadCount(count)) return kDbfError;
  if (recordNumber < 1 || uint32_t(recordNumber) > count) return kDbfNoRecord;
  off_t at = off_t(m_headerLength) + off_t(recordNumber - 1) * off_t(m_recordLength);
  std::string buf(m_recordLength, ' ');
  if (!PReadAll(m_fd, buf.data(), buf.size(), at)) return kDbfError;
  m_record = std::move(buf);
  m_recordNumber = recordNumber;
  return kDbfOk;
}

std::string DbfTable::FieldText(int index) const {
  if (index < 0 || size_t(index) >= m_fields.size() || m_record.size() != m_recordLength) return {};
  return Cp1252ToUtf8(std::string_view(m_record).substr(FieldOffset(index),
                                                        size_t(m_fields[size_t(index)].length)));
}

void DbfTable::Assign(int index, std::string_view text) {
  if (index < 0 || size_t(index) >= m_fields.size() || m_record.size() != m_recordLength) return;
  size_t width = size_t(m_fields[size_t(index)].length);
  char* field = m_record.data() + FieldOffset(index);
  m_changed = true;
  // Plain ASCII is the same in Windows-1252: copied as it stands (a log entry assigns five).
  if (std::all_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x80; })) {
    const size_t n = std::min(width, text.size());
    std::memcpy(field, text.data(), n);
    std::memset(field + n, ' ', width - n);
    return;
  }
  std::string bytes = Utf8ToCp1252(text);
  if (bytes.size() > width) bytes.resize(width);
  bytes.resize(width, ' ');
  m_record.replace(FieldOffset(index), width, bytes);
}

void DbfTable::AssignNumber(int index, long long value) {
  if (index < 0 || size_t(index) >= m_fields.size()) return;
  const DbfField& f = m_fields[size_t(index)];
  char buf[64];
  if (f.decimals > 0)
    std::snprintf(buf, sizeof buf, "%lld.%0*d", value, f.decimals, 0);
  else
    std::snprintf(buf, sizeof buf, "%lld", value);
  std::string digits = buf;
  size_t width = size_t(f.length);
  std::string text = digits.size() > width ? std::string(width, '*')
                                           : std::string(width - digits.size(), ' ') + digits;
  Assign(index, text);
}

void DbfTable::AppendStart() {
  if (m_fd < 0) return;
  // A changed record goes first; the append after it says whether the file takes writes.
  static_cast<void>(WriteCurrent());
  m_record.assign(m_recordLength, ' ');
  m_recordNumber = 0;
  m_changed = false;
}

int DbfTable::Append() {
  if (m_fd < 0) return kDbfError;
  ScopedFdLock lock(m_fd);
  if (!lock.Locked()) return kDbfError;
  uint32_t count;
  // A file just as long as our last append left it has had no other writer since (every append,
  // cut or repair changes its length): the count is the one we wrote, and nothing needs setting
  // right. Otherwise the header and the file are read and reconciled.
  struct stat st;
  if (m_appendedSize >= 0 && ::fstat(m_fd, &st) == 0 && st.st_size == m_appendedSize) {
    count = m_appendedCount;
  } else {
    m_appendedSize = -1;
    if (!ReconcileCount(count)) return kDbfError;
  }
  if (m_recordNumberField >= 0) AssignNumber(m_recordNumberField, (long long)count + 1);
  // Record and end marker first, then the count: a reader never counts a record not yet there.
  m_record += kFileEnd;
  off_t at = off_t(m_headerLength) + off_t(count) * off_t(m_recordLength);
  m_appendedSize = -1;
  const bool written = PWriteAll(m_fd, m_record.data(), m_record.size(), at);
  m_record.pop_back();
  if (!written) return kDbfError;
  if (WriteHeaderCount(count + 1) != kDbfOk) return kDbfError;
  m_appendedCount = count + 1;
  m_appendedSize = at + off_t(m_recordLength) + 1;
  m_recordNumber = long(count) + 1;
  m_changed = false;
  return kDbfOk;
}

int DbfTable::AppendBlank() {
  AppendStart();
  return Append();
}

int DbfTable::Flush() {
  if (m_fd < 0) return kDbfError;
  if (WriteCurrent() != kDbfOk) return kDbfError;
  return ::fdatasync(m_fd) == 0 ? kDbfOk : kDbfError;
}

int DbfTable::Zap(long first, long last) {
  if (m_fd < 0) return kDbfError;
  if (WriteCurrent() != kDbfOk) return kDbfError;
  ScopedFdLock lock(m_fd);
  if (!lock.Locked()) return kDbfError;
  m_appendedSize = -1;
  uint32_t count;
  if (!ReadCount(count)) return kDbfError;
  first = std::max(first, 1L);
  last = std::min(last, long(count));
  if (first > last) return kDbfOk;

  // Move the kept records up in chunks; the count shrinks only once they are in place.
  const size_t chunkRecords = std::max<size_t>(1, (1 << 20) / m_recordLength);
  std::string buf;
  long from = last + 1, to = first;
  while (from <= long(count)) {
    size_t n = std::min<size_t>(chunkRecords, size_t(long(count) - from + 1));
    buf.resize(n * m_recordLength);
    off_t src = off_t(m_headerLength) + off_t(from - 1) * off_t(m_recordLength);
    off_t dst = off_t(m_headerLength) + off_t(to - 1) * off_t(m_recordLength);
    if (!PReadAll(m_fd, buf.data(), buf.size(), src) ||
        !PWriteAll(m_fd, buf.data(), buf.size(), dst))
      return kDbfError;
    from += long(n);
    to += long(n);
  }
  uint32_t remaining = count - uint32_t(last - first + 1);
  off_t end = off_t(m_headerLength) + off_t(remaining) * off_t(m_recordLength);
  char marker = kFileEnd;
  if (!PWriteAll(m_fd, &marker, 1, end) || WriteHeaderCount(remaining) != kDbfOk ||
      ::ftruncate(m_fd, end + 1) != 0 || ::fdatasync(m_fd) != 0)
    return kDbfError;
  m_recordNumber = 0;
  m_record.assign(m_recordLength, ' ');
  return kDbfOk;
}

}  // namespace kalvo
